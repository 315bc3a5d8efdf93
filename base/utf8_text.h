// UTF-8 text helpers: validation, lossy repair, Unicode white space and full case mapping.
#pragma once

#include <string>
#include <string_view>

namespace nobra::utf8 {

bool is_valid(std::string_view bytes);

// The bytes as text, each invalid sequence replaced by U+FFFD.
std::string repair(std::string_view bytes);

// Removes Unicode white space (the White_Space property) from both ends. Input must be valid.
std::string_view trim(std::string_view text);

// Full Unicode case mapping (so "ß" upper-cases to "SS"). Input must be valid.
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

}  // namespace nobra::utf8
