/*
 * Decodes minisign public keys and checks signatures against them with libsodium. Both inputs may
 * be plain file text or that text wrapped in Base64, which file_text() evens out before lines_of()
 * splits it into lines that are picked by position. A signature passes only if its layout,
 * algorithm and key id fit, then the signature over the data holds, and then the global signature
 * over the trusted comment holds. The comment is returned after both checks, so callers never
 * receive an unverified one.
 */
#include "shell/addons/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/base64.h"

namespace nobra::addons {

namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
// Unlike the untrusted prefix, this one includes the trailing space, because what follows it is
// exactly the text that the global signature covers.
constexpr std::string_view kTrusted = "trusted comment: ";
// Algorithm, key id and key make 42 bytes; a signature in place of the key makes 74. The offsets 2
// and 10 used below follow from this layout.
constexpr size_t kKeyBytes = 2 + 8 + 32;
constexpr size_t kSignatureBytes = 2 + 8 + 64;

bool sodium_ready() {
  // sodium_init() returns 1 when the library is already initialised, so only a negative result is
  // a failure. The static makes the call happen once, even with several threads.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                           text.front() == '\n')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// Empty lines are kept so that positions stay true, but a final newline adds no extra line:
// "a\r\nb\n" gives "a" and "b". The views point into the given text, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The text itself when it reads as a minisign file, else the file its Base64 holds.
Result<std::string> file_text(std::string_view text) {
  text = trim(text);
  if (text.starts_with(kUntrusted)) return std::string(text);
  auto decoded = base64::decode(text);
  // Wrapped text must decode to something that starts like a minisign file, so arbitrary valid
  // Base64 is still refused.
  if (!decoded || !trim(*decoded).starts_with(kUntrusted)) {
    return make_error("not a minisign file");
  }
  return std::string(trim(*decoded));
}

}  // namespace

Result<MinisignKey> parse_public_key(std::string_view text) {
  text = trim(text);
  std::string_view line = text;
  // Declared outside the branch because line may become a view into it and is read after the
  // branch ends.
  std::string file;
  // The bytes of "Ed" always encode to Base64 starting with "RW", which marks a bare key line.
  // Anything else has to be a key file, whose second line is the key.
  if (!text.starts_with("RW")) {
    auto read = file_text(text);
    if (!read) return make_error("The update signing key is not a minisign public key");
    file = std::move(*read);
    auto lines = lines_of(file);
    if (lines.size() < 2) return make_error("The update signing key is not a minisign public key");
    line = trim(lines[1]);
  }
  auto bytes = base64::decode(line);
  if (!bytes || bytes->size() != kKeyBytes || bytes->substr(0, 2) != "Ed") {
    return make_error("The update signing key is not a minisign public key");
  }
  MinisignKey key;
  std::copy_n(bytes->begin() + 2, 8, key.key_id.begin());
  std::copy_n(bytes->begin() + 10, 32, key.public_key.begin());
  return key;
}

Status verify_signature(const MinisignKey& key, std::string_view signature, std::string_view data) {
  auto comment = verify_signed_comment(key, signature, data);
  if (!comment) return std::move(comment).take_error();
  return {};
}

Result<std::string> verify_signed_comment(const MinisignKey& key, std::string_view signature,
                                          std::string_view data) {
  if (!sodium_ready()) return make_error("the signature library could not start");
  auto text = file_text(signature);
  if (!text) return make_error("The update's signature is not a minisign signature");
  auto lines = lines_of(*text);
  if (lines.size() < 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted)) {
    return make_error("The update's signature is not a minisign signature");
  }
  auto signature_bytes = base64::decode(trim(lines[1]));
  auto global = base64::decode(trim(lines[3]));
  if (!signature_bytes || signature_bytes->size() != kSignatureBytes || !global ||
      global->size() != crypto_sign_BYTES) {
    return make_error("The update's signature is not a minisign signature");
  }
  std::string_view algorithm = std::string_view(*signature_bytes).substr(0, 2);
  if (algorithm != "Ed" && algorithm != "ED") {
    return make_error("The update's signature uses an unknown algorithm");
  }
  // The id only picks out the wrong key for a clearer error. It proves nothing about the data; the
  // signature check below does that.
  if (std::memcmp(key.key_id.data(), signature_bytes->data() + 2, key.key_id.size()) != 0) {
    return make_error("The update was signed with another key");
  }
  const auto* sig = reinterpret_cast<const unsigned char*>(signature_bytes->data() + 10);

  // Lives outside the branch because message points into it during verification. For "ED" the
  // signed message is this 64-byte digest; for "Ed" it stays the data itself.
  std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
  const unsigned char* message = reinterpret_cast<const unsigned char*>(data.data());
  size_t message_length = data.size();
  if (algorithm == "ED") {
    crypto_generichash(digest.data(), digest.size(), message, message_length, nullptr, 0);
    message = digest.data();
    message_length = digest.size();
  }
  if (crypto_sign_verify_detached(sig, message, message_length, key.public_key.data()) != 0) {
    return make_error("The update's signature does not match the package");
  }
  // The trusted comment is signed together with the signature.
  std::string trusted(reinterpret_cast<const char*>(sig), crypto_sign_BYTES);
  // The signed bytes are the 64 raw signature bytes followed by the comment without its prefix, so
  // an 11-character comment gives 75 bytes. This ties the comment to this one signature, and a
  // comment copied from another file fails.
  trusted += lines[2].substr(kTrusted.size());
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global->data()),
                                  reinterpret_cast<const unsigned char*>(trusted.data()),
                                  trusted.size(), key.public_key.data()) != 0) {
    return make_error("The update's signature has a forged comment");
  }
  // Returned as a new string, since the lines are views into text, which ends with this function.
  return std::string(lines[2].substr(kTrusted.size()));
}

}  // namespace nobra::addons
