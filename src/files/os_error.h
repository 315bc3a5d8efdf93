// The system's description of an error number, as the page shows it.
#pragma once

#include <string>

#include "base/result.h"

namespace nobra {

// "No such file or directory (os error 2)".
std::string os_error_text(int error_number);

// That text as an error, coded by the error number (kNotFound, kTimedOut, else kIo).
Error os_error(int error_number);

}  // namespace nobra
