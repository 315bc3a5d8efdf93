/*
 * Walks text one UTF-8 character at a time with GLib's validating decoder and builds trimming on
 * that walk. Bad input never stops it: decode_at steps over a broken byte alone, and
 * trim_white_space counts it as content. No state is kept between calls.
 */
#include "src/utf8_text.h"

#include <glib.h>

#include <memory>

#include "src/http.h"

namespace nobra::utf8_text {
namespace {

struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreeDeleter>;

bool is_white_space(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

std::size_t decode_at(std::string_view text, std::size_t offset, std::uint32_t& code_point) {
  const gunichar c =
      g_utf8_get_char_validated(text.data() + offset, static_cast<gssize>(text.size() - offset));
  // GLib reports invalid and incomplete sequences as values near the top of the 32-bit range, so
  // one comparison catches both.
  if (c > 0x10FFFF) {
    code_point = kInvalid;
    return offset + 1;
  }
  code_point = c;
  return static_cast<std::size_t>(g_utf8_next_char(text.data() + offset) - text.data());
}

std::string_view trim_white_space(std::string_view text) {
  // Begin at the end and end at zero mean that nothing was found yet, so empty or all-blank text
  // gives an empty view.
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    std::uint32_t c = 0;
    const std::size_t next = decode_at(text, offset, c);
    if (c == kInvalid || !is_white_space(c)) {
      if (begin == text.size()) begin = offset;
      end = next;
    }
    offset = next;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

std::string case_fold(std::string_view text) {
  // GLib allocates the folded text, so OwnedText must release it with g_free.
  OwnedText folded(g_utf8_casefold(text.data(), static_cast<gssize>(text.size())));
  return std::string(folded.get());
}

std::string path_text(const std::filesystem::path& path) { return http::utf8_lossy(path.native()); }

bool is_valid(std::string_view bytes) {
  return g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
}

}  // namespace nobra::utf8_text
