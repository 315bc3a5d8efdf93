// Small text helpers shared by the native modules.
#pragma once

#include <string>
#include <string_view>

namespace nobra::text {

// The system's description of an error number, as the page shows it:
// "No such file or directory (os error 2)".
std::string os_error(int code);

// The bytes as UTF-8 text: each maximal invalid sequence becomes one U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace nobra::text
