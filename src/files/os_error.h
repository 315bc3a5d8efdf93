// The system's description of an error number, as the page shows it.
#pragma once

#include <string>

namespace nobra {

// "No such file or directory (os error 2)".
std::string os_error_text(int error_number);

}  // namespace nobra
