/*
 * Signs small payloads with a throwaway libsodium key pair, writes the results in minisign's text
 * format, and checks which ones the verifier accepts. TestSigner plays the signing side: its
 * public line goes through parse_public_key, and its signature files go to verify_signature or
 * verify_signed_comment with the data. Broken inputs are made by editing one line of a good file,
 * so each refusal has a single cause. The last test makes no key; it compares the key in the
 * build's configuration with a fixture on disk and skips when the two are not meant to match.
 */
#include "shell/addons/minisign.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <sstream>

#include "base/base64.h"
#include "shell/context.h"

namespace nobra::addons {
namespace {

// A key pair made for the test, and minisign files signed with it.
struct TestSigner {
  // Bytes above 0x7f on purpose: a key id is bytes, not characters.
  std::string key_id = std::string("\xe1\x2a\x8e\x2c\x9d\x1f\xed\xc8", 8);
  unsigned char public_key[crypto_sign_PUBLICKEYBYTES];
  unsigned char secret_key[crypto_sign_SECRETKEYBYTES];

  // sodium_init returns 0 on the first call and 1 when the library is already set up, so later
  // signers in the same process pass too; only a negative result is a failure. It has to come
  // before the key pair is made.
  TestSigner() {
    EXPECT_GE(sodium_init(), 0);
    crypto_sign_keypair(public_key, secret_key);
  }

  // The decoded line is a two-byte tag, the 8-byte key id and the 32-byte key, 42 bytes together,
  // which Base64 turns into 56 characters with no padding.
  std::string public_line() const {
    return base64::encode("Ed" + key_id +
                          std::string(reinterpret_cast<const char*>(public_key), 32));
  }

  // The length argument is null because an Ed25519 signature has a fixed size, crypto_sign_BYTES.
  std::string sign_raw(std::string_view message) const {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), secret_key);
    return std::string(reinterpret_cast<const char*>(sig), sizeof sig);
  }

  // A .minisig file over the data, prehashed ("ED") or not ("Ed").
  std::string sign(std::string_view data, bool prehashed,
                   const std::string& trusted = "timestamp:1700000000\tfile:nobra") const {
    std::string message(data);
    // A prehashed file signs the 64-byte BLAKE2b digest in place of the data. The tag written
    // below must agree with this choice, as it tells the verifier which of the two was signed.
    if (prehashed) {
      unsigned char digest[crypto_generichash_BYTES_MAX];
      crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(data.data()),
                         data.size(), nullptr, 0);
      message.assign(reinterpret_cast<const char*>(digest), sizeof digest);
    }
    std::string signature = sign_raw(message);
    // The second signature covers the first signature's bytes followed by the comment text,
    // without the "trusted comment: " label. That ties the comment to this one signature, so
    // neither can be swapped alone.
    std::string global = sign_raw(signature + trusted);
    return "untrusted comment: signature from minisign secret key\n" +
           base64::encode(std::string(prehashed ? "ED" : "Ed") + key_id + signature) + "\n" +
           "trusted comment: " + trusted + "\n" + base64::encode(global) + "\n";
  }
};

// Lines count from 0: 1 is the signature and 2 the trusted comment in a file from sign(). An index
// past the end changes nothing, and each line comes back with a newline.
std::string replace_line(const std::string& file, size_t index, const std::string& line) {
  std::istringstream in(file);
  std::string out, current;
  for (size_t i = 0; std::getline(in, current); ++i) out += (i == index ? line : current) + "\n";
  return out;
}

std::string line_of(const std::string& file, size_t index) {
  std::istringstream in(file);
  std::string current;
  for (size_t i = 0; std::getline(in, current); ++i) {
    if (i == index) return current;
  }
  return {};
}

TEST(Minisign, VerificationTable) {
  TestSigner signer;
  auto key = parse_public_key(signer.public_line());
  ASSERT_TRUE(key) << key.error();
  // The literal is in two pieces because a hex escape takes in as many hex digits as follow, and
  // the E and F of "ELF" are such digits.
  const std::string package =
      "\x7f"
      "ELF the new program";

  for (bool prehashed : {false, true}) {
    SCOPED_TRACE(prehashed ? "ED (prehashed)" : "Ed (legacy)");
    std::string good = signer.sign(package, prehashed);

    std::string tampered_package = package;
    // Index 5 is the "t" of "the"; flipping its lowest bit makes it "u" and leaves the length
    // alone, so a length check could not catch it.
    tampered_package[5] ^= 0x01;

    // Same signature bytes, but claiming another key id.
    auto raw = base64::decode(line_of(good, 1)).value();
    // Bytes 0 and 1 are the tag, so index 2 is the first byte of the key id: 0xe1 becomes 0x1e.
    raw[2] ^= 0xff;
    std::string wrong_key_id = replace_line(good, 1, base64::encode(raw));

    // The trusted comment changed after signing.
    std::string forged_comment =
        replace_line(good, 2, "trusted comment: timestamp:1700000000\tfile:other");

    struct Case {
      const char* name;
      std::string signature;
      std::string data;
      bool valid;
    } cases[] = {
        {"good", good, package, true},
        {"good, as the Base64 a manifest carries", base64::encode(good), package, true},
        {"tampered byte", good, tampered_package, false},
        {"one byte missing", good, package.substr(1), false},
        {"wrong key id", wrong_key_id, package, false},
        {"bad comment signature", forged_comment, package, false},
        {"not a signature", "hello", package, false},
        {"empty", "", package, false},
    };
    for (const auto& c : cases) {
      Status verified = verify_signature(*key, c.signature, c.data);
      EXPECT_EQ(static_cast<bool>(verified), c.valid) << c.name;
    }
    // A wrong key id has its own message, which tells a signature from another key apart from
    // damaged data.
    EXPECT_EQ(verify_signature(*key, wrong_key_id, package).error(),
              "The update was signed with another key");
  }
}

TEST(Minisign, GivesTheCommentTheSignatureVouchesFor) {
  TestSigner signer;
  auto key = parse_public_key(signer.public_line());
  ASSERT_TRUE(key);
  const std::string trusted = "timestamp:1700000000\tfile:nobra_0.6.0_amd64\tversion:0.6.0";
  std::string good = signer.sign("package", true, trusted);
  auto comment = verify_signed_comment(*key, good, "package");
  ASSERT_TRUE(comment) << comment.error();
  EXPECT_EQ(*comment, trusted);
  // A comment rewritten to name another version does not verify.
  std::string edited =
      replace_line(good, 2, "trusted comment: " + trusted.substr(0, trusted.size() - 5) + "9.9.9");
  // The last five characters, "0.6.0", were replaced while both signatures stayed as they were, so
  // the signature over the comment no longer fits.
  EXPECT_FALSE(verify_signed_comment(*key, edited, "package"));
}

TEST(Minisign, AnotherKeyWithTheSameIdIsRefused) {
  TestSigner signer;
  TestSigner impostor;  // same key id, other key
  auto key = parse_public_key(signer.public_line());
  ASSERT_TRUE(key);
  // The ids are equal, so the id comparison lets this file through and the refusal has to come
  // from the signature itself.
  EXPECT_FALSE(verify_signature(*key, impostor.sign("data", true), "data"));
}

TEST(Minisign, PublicKeyForms) {
  TestSigner signer;
  std::string line = signer.public_line();
  // The id in this comment differs from the signer's, yet the parsed id must equal the signer's:
  // it is read from the key line, not from the comment.
  std::string file = "untrusted comment: minisign public key: 0807060504030201\n" + line + "\n";
  for (const std::string& form : {line, file, base64::encode(file)}) {
    auto key = parse_public_key(form);
    ASSERT_TRUE(key) << form;
    EXPECT_EQ(std::string(key->key_id.begin(), key->key_id.end()), signer.key_id);
    EXPECT_TRUE(verify_signature(*key, signer.sign("x", false), "x"));
  }
  // Four Base64 characters hold at most three bytes, far short of the 42 a key needs. The last
  // entry decodes to a comment with no key line after it.
  for (const std::string& bad : {std::string(), std::string("RWQ="), std::string("not a key"),
                                 base64::encode("untrusted comment: x\n")}) {
    EXPECT_FALSE(parse_public_key(bad)) << bad;
  }
}

// The key compiled into test builds is the public half of the committed test key.
TEST(Minisign, TheTestBuildKeyMatchesTheTestFixture) {
  AppConfig config = parse_config(compiled_config_document());
  std::string pubkey = config.plugins["updater"]["pubkey"].get<std::string>();
  if (pubkey.empty()) GTEST_SKIP() << "this build sets no update key";
  std::ifstream in(std::string(NOBRA_SOURCE_DIR) + "/tests/fixtures/update/test-key.secret");
  std::string comment, encoded;
  std::getline(in, comment);
  std::getline(in, encoded);
  auto secret = base64::decode(encoded);
  // The secret file's second line holds a tag (2), key id (8), seed (32) and public key (32), so
  // the public half starts at 2 + 8 + 32 = 42.
  ASSERT_TRUE(secret && secret->size() == 2 + 8 + 32 + 32);
  auto key = parse_public_key(pubkey);
  ASSERT_TRUE(key) << key.error();
  // A differing id means the build was configured with a key of its own, which is allowed; the
  // keys are compared only when the ids agree.
  if (std::string(key->key_id.begin(), key->key_id.end()) != secret->substr(2, 8)) {
    GTEST_SKIP() << "this build sets its own update key";
  }
  EXPECT_EQ(std::string(key->public_key.begin(), key->public_key.end()), secret->substr(42, 32));
}

}  // namespace
}  // namespace nobra::addons
