// Standard Base64 with padding: the page's byte arrays, signature files and data URLs.
// Header-only so that the shell and the modules share it without linking each other.
#pragma once

#include <sodium.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nobra::base64 {

inline std::string encode(std::span<const std::uint8_t> bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

inline std::string encode(std::string_view bytes) {
  return encode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// The bytes the whole text encodes (into a std::string or a std::vector<std::uint8_t>); nothing
// when any of the text is not Base64.
template <typename Bytes = std::string>
std::optional<Bytes> decode(std::string_view text) {
  Bytes bytes(text.size() / 4 * 3 + 3, 0);
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace nobra::base64
