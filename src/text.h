// Small text helpers shared by the native modules.
#pragma once

#include <string>

namespace nobra::text {

// The system's description of an error number, as the page shows it:
// "No such file or directory (os error 2)".
std::string os_error(int code);

}  // namespace nobra::text
