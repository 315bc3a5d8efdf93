#include "src/text.h"

#include <cstring>

namespace nobra::text {

std::string os_error(int code) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not be the buffer.
  const char* message = strerror_r(code, buffer, sizeof buffer);
  return std::string(message) + " (os error " + std::to_string(code) + ")";
}

}  // namespace nobra::text
