#include "src/files/os_error.h"

#include <cerrno>
#include <cstring>

namespace nobra {

std::string os_error_text(int error_number) {
  char buffer[256];
  // The GNU strerror_r returns its text, which may or may not live in the buffer.
  const char* text = strerror_r(error_number, buffer, sizeof buffer);
  return std::string(text) + " (os error " + std::to_string(error_number) + ")";
}

Error os_error(int error_number) {
  ErrorCode code = ErrorCode::kIo;
  if (error_number == ENOENT) code = ErrorCode::kNotFound;
  if (error_number == ETIMEDOUT) code = ErrorCode::kTimedOut;
  return make_error(os_error_text(error_number), code);
}

}  // namespace nobra
