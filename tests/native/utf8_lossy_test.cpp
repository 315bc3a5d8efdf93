/*
 * Runs utf8_lossy over pairs of input and expected output: well-formed UTF-8 comes back unchanged,
 * and malformed bytes turn into U+FFFD.
 */
#include "src/http/http.h"

#include <gtest/gtest.h>

namespace nobra::http {
namespace {

TEST(Utf8Lossy, Utf8LossyReplacesEachInvalidSequenceOnce) {
  const std::string kR = "\xEF\xBF\xBD";
  // An incomplete but so far valid prefix counts once, so E2 80 gives one mark; ED cannot be
  // followed by A0, so ED A0 80 gives three.
  const std::pair<std::string, std::string> table[] = {
      {"", ""},
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x93\xB7", "caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x93\xB7"},
      {"caf\xE9.jpg", "caf" + kR + ".jpg"},
      {"\xFF\xFE", kR + kR},
      {"\xE2\x80", kR},                         // cut short at the end
      {"\xE2\x80x", kR + "x"},                  // cut short before ASCII
      {"\xC0\xAF", kR + kR},                    // overlong
      {"\xED\xA0\x80", kR + kR + kR},           // surrogate
      {"\xF4\x90\x80\x80", kR + kR + kR + kR},  // above U+10FFFF
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [in, out] : table) EXPECT_EQ(utf8_lossy(in), out);
}

}  // namespace
}  // namespace nobra::http
