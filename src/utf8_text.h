// UTF-8 text helpers shared by the modules that turn names, addresses and paths into text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace nobra::utf8_text {

inline constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

// Reads the character at `offset` into `code_point` and gives the offset after it. An invalid
// byte reads as kInvalid and is stepped over alone.
std::size_t decode_at(std::string_view text, std::size_t offset, std::uint32_t& code_point);

// Drops Unicode white space (the White_Space property) from both ends.
std::string_view trim_white_space(std::string_view text);

// A case-insensitive comparison key (Unicode case folding) for valid UTF-8 text.
std::string case_fold(std::string_view text);

// A path as text for the page: its bytes read as UTF-8, invalid sequences replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

// Whether the bytes are valid UTF-8.
bool is_valid(std::string_view bytes);

}  // namespace nobra::utf8_text
