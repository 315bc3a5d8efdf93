// The applications installed on the desktop, as their desktop entries describe them
// ("<data folder>/applications/**/*.desktop").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nobra::desktop_entries {

// The data folders in order of precedence: XDG_DATA_HOME (else ~/.local/share), then
// XDG_DATA_DIRS (else /usr/local/share and /usr/share).
std::vector<std::filesystem::path> data_dirs();

// The desktop entry of the application called `name`: an entry named exactly so (letter case
// aside) wins over one whose name contains it as whole words ("Adobe Photoshop 2024" for
// "Photoshop"); earlier folders win, and an entry shadows those of the same ID in later folders.
// Hidden entries and entries that are not applications are skipped.
std::optional<std::filesystem::path> find_application(
    std::string_view name, const std::vector<std::filesystem::path>& data_dirs);

}  // namespace nobra::desktop_entries
