// Minisign signatures (Ed25519 through libsodium): the update signing public key and the check
// of a package's signature over its exact bytes. Both the legacy "Ed" algorithm (the bytes are
// signed) and the prehashed "ED" one (their BLAKE2b-512 digest is signed) are verified; so is the
// global signature over the trusted comment.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace nobra::addons {

struct MinisignKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> public_key{};
};

// Reads a public key given as its Base64 line ("RWQ…"), as a key file's text, or as the Base64 of
// a key file's text (the form the configuration carries).
Result<MinisignKey> parse_public_key(std::string_view text);

// Verifies a signature given as a .minisig file's text or as the Base64 of that text (the form an
// update manifest carries). Any doubt is a failure.
Status verify_signature(const MinisignKey& key, std::string_view signature, std::string_view data);

// Verifies as above and gives the trusted comment the signature vouches for.
Result<std::string> verify_signed_comment(const MinisignKey& key, std::string_view signature,
                                          std::string_view data);

}  // namespace nobra::addons
