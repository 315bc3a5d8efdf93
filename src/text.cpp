#include "src/text.h"

#include <cstring>

namespace nobra::text {

std::string os_error(int code) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not be the buffer.
  const char* message = strerror_r(code, buffer, sizeof buffer);
  return std::string(message) + " (os error " + std::to_string(code) + ")";
}

namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid sequence that starts at `at`, or, when it is invalid, minus the length
// of its maximal invalid prefix.
int sequence_length(std::string_view s, size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    if (at + i >= s.size()) return -i;
    const auto c = static_cast<unsigned char>(s[at + i]);
    bool ok = i == 1 ? (c >= low && c <= high) : continuation(c);
    if (!ok) return -i;
  }
  return length;
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t at = 0;
  while (at < bytes.size()) {
    int length = sequence_length(bytes, at);
    if (length > 0) {
      out.append(bytes.substr(at, static_cast<size_t>(length)));
      at += static_cast<size_t>(length);
    } else {
      out += "\xEF\xBF\xBD";
      at += static_cast<size_t>(-length);
    }
  }
  return out;
}

}  // namespace nobra::text
