// The launcher badge: a count shown on the application's launcher icon where a desktop shows
// one (the launcher-entry D-Bus signal); nothing happens where none listens.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nobra {

// Shows the count, or clears the badge when there is none or it is 0.
void set_launcher_badge(std::string_view app_identifier, std::optional<std::int64_t> count);

}  // namespace nobra
