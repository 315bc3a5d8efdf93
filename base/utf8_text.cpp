/*
 * Checks, repairs, trims and case-maps UTF-8 text. is_valid and repair both walk the bytes with
 * sequence_length, which tells them how far to advance, so they agree on what is well-formed. trim
 * and the case mappings hand the text to GLib, whose decoding does not validate, so bytes of
 * unknown origin have to pass is_valid or repair first.
 */
#include "base/utf8_text.h"

#include <glib.h>

#include <memory>

namespace nobra::utf8 {
namespace {

struct GFree {
  void operator()(gchar* text) const { g_free(text); }
};

// The White_Space property, which GLib's g_unichar_isspace does not cover exactly
// (it leaves out U+000B and U+0085).
bool is_white_space(gunichar c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      // U+200B, the zero width space, lies just past this run and is not White_Space.
      return c >= 0x2000 && c <= 0x200A;
  }
}

// The size is passed along because a view need not end in a NUL. The mapper returns a new buffer
// that GFree releases after the copy; a null from it becomes an empty string.
std::string map_case(std::string_view text, gchar* (*mapper)(const gchar*, gssize)) {
  std::unique_ptr<gchar, GFree> mapped(mapper(text.data(), static_cast<gssize>(text.size())));
  return mapped ? std::string(mapped.get()) : std::string();
}

// Length of the well-formed sequence at the start of `bytes`, or 0 when it is ill-formed;
// `subpart` then receives the length of its maximal ill-formed prefix (at least 1), which
// becomes one U+FFFD.
std::size_t sequence_length(std::string_view bytes, std::size_t& subpart) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  subpart = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A lower second byte would be an overlong form: E0 80 80 would spell U+0000 in three bytes.
    if (lead == 0xE0) low = 0xA0;
    // ED A0 and above would encode the surrogates, U+D800 to U+DFFF.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // F4 90 and above would lie beyond U+10FFFF.
    if (lead == 0xF4) high = 0x8F;
  } else {
    // A stray continuation byte, C0, C1 or F5 and above starts no sequence; subpart stays 1.
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return 0;
    const unsigned char c = byte(i);
    const bool fits = i == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
    if (!fits) return 0;
    // Counts the bytes accepted so far: E2 82 41 stops with subpart 2, so repair writes one U+FFFD
    // and then reads 41 again as "A".
    subpart = i + 1;
  }
  return length;
}

}  // namespace

bool is_valid(std::string_view bytes) {
  std::size_t subpart = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = sequence_length(bytes.substr(i), subpart);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string repair(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t subpart = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = sequence_length(bytes.substr(i), subpart);
    if (length == 0) {
      text += "\xEF\xBF\xBD";
      i += subpart;
    } else {
      text.append(bytes.substr(i, length));
      i += length;
    }
  }
  return text;
}

// The result points into the caller's storage and lives no longer than it. Text of white space
// alone is used up by the first loop, which leaves an empty view.
std::string_view trim(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && is_white_space(g_utf8_get_char(begin))) begin = g_utf8_next_char(begin);
  while (end > begin) {
    const char* last = g_utf8_find_prev_char(begin, end);
    if (!last || !is_white_space(g_utf8_get_char(last))) break;
    end = last;
  }
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

std::string to_upper(std::string_view text) { return map_case(text, g_utf8_strup); }

std::string to_lower(std::string_view text) { return map_case(text, g_utf8_strdown); }

}  // namespace nobra::utf8
