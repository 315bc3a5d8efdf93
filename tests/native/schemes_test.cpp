#include "shell/schemes.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "shell/assets.h"
#include "shell/context.h"
#include "support/temp_dir.h"

namespace nobra::schemes {
namespace {

// first and last are both inclusive and are compared for kPartial rows alone; the zeros in the
// other rows are fillers.
struct RangeCase {
  const char* header;
  std::uint64_t size;
  RangeOutcome outcome;
  std::uint64_t first, last;
};

// Ends past the file are cut to its last byte, and a suffix counts from the end: "-30" of 100
// bytes is 70 to 99, "-300" the whole file as a partial answer. Of several ranges the first is
// served. A range that selects no byte is unsatisfiable, while a reversed or malformed one is
// ignored and the whole file served.
TEST(Schemes, RangeHeaders) {
  const RangeCase cases[] = {
      {"", 100, RangeOutcome::kWhole, 0, 0},
      {"bytes=0-9", 100, RangeOutcome::kPartial, 0, 9},
      {"bytes=10-", 100, RangeOutcome::kPartial, 10, 99},
      {"bytes=90-200", 100, RangeOutcome::kPartial, 90, 99},
      {"bytes=-30", 100, RangeOutcome::kPartial, 70, 99},
      {"bytes=-300", 100, RangeOutcome::kPartial, 0, 99},
      {"bytes=5-9, 20-30", 100, RangeOutcome::kPartial, 5, 9},
      {"bytes=100-", 100, RangeOutcome::kUnsatisfiable, 0, 0},
      {"bytes=0-", 0, RangeOutcome::kUnsatisfiable, 0, 0},
      {"bytes=-0", 100, RangeOutcome::kUnsatisfiable, 0, 0},
      {"bytes=9-5", 100, RangeOutcome::kWhole, 0, 0},
      {"bytes=x-5", 100, RangeOutcome::kWhole, 0, 0},
      {"items=0-5", 100, RangeOutcome::kWhole, 0, 0},
  };
  for (const auto& c : cases) {
    RangeRequest r = parse_range(c.header, c.size);
    EXPECT_EQ(r.outcome, c.outcome) << c.header;
    if (c.outcome == RangeOutcome::kPartial) {
      EXPECT_EQ(r.range.first, c.first) << c.header;
      EXPECT_EQ(r.range.last, c.last) << c.header;
    }
  }
}

// Percent signs are decoded before ".." is resolved: "%2Ftmp%2F..%2Fetc%2Fx" becomes
// "/tmp/../etc/x" and then "/etc/x". The query is dropped, and another host or an empty path gives
// no path.
TEST(Schemes, AssetPaths) {
  EXPECT_EQ(asset_path("asset://localhost/%2Fhome%2Fa%20b.jpg"), "/home/a b.jpg");
  EXPECT_EQ(asset_path("asset://localhost/%2Ftmp%2F..%2Fetc%2Fx?v=2"), "/etc/x");
  EXPECT_EQ(asset_path("asset://localhost/tmp/y.png"), "/tmp/y.png");
  EXPECT_EQ(asset_path("asset://other/%2Fx"), std::nullopt);
  EXPECT_EQ(asset_path("asset://localhost/"), std::nullopt);
}

// "**" spans any number of folders, none included, while "*" stops at a slash and "?" takes
// exactly one character. Folder names are compared whole, so "Pictured" is not under "Pictures".
TEST(Schemes, AssetScopePatterns) {
  struct Case {
    const char* pattern;
    const char* path;
    bool inside;
  } cases[] = {
      {"**/*", "/home/a/b.jpg", true},
      {"**/*", "/home/a/.cache/b.jpg", true},
      {"**/*", "/x", true},
      {"/home/a/Pictures/**", "/home/a/Pictures/2024/b.jpg", true},
      {"/home/a/Pictures/**", "/home/a/Pictured/b.jpg", false},
      {"/home/a/Pictures/**", "/home/a/b.jpg", false},
      {"/home/a/*.jpg", "/home/a/b.jpg", true},
      {"/home/a/*.jpg", "/home/a/c/b.jpg", false},
      {"/home/**/b.jpg", "/home/b.jpg", true},
      {"/home/**/b.jpg", "/home/x/y/b.jpg", true},
      {"/home/?.jpg", "/home/b.jpg", true},
      {"/home/?.jpg", "/home/bb.jpg", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(in_asset_scope(c.path, {c.pattern}), c.inside) << c.pattern << " " << c.path;
  }
  EXPECT_FALSE(in_asset_scope("/home/a/b.jpg", {})) << "no scope, nothing served";
  EXPECT_EQ(build_context().config.asset_scope, std::vector<std::string>{"**/*"});
}

TEST(Schemes, OpensOnlyRegularFilesInsideTheScope) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "shown");
  // The temporary stream closes at the end of the statement, so the four bytes are written before
  // open_asset asks for the size.
  std::ofstream(dir / "shown" / "a.jpg") << "jpeg";
  std::ofstream(dir / "private.txt") << "secret";
  // The two links point in opposite directions. Checking just the requested name would let
  // link.jpg through, checking just the target would let elsewhere.jpg through.
  std::filesystem::create_symlink(dir / "private.txt", dir / "shown" / "link.jpg");
  std::filesystem::create_symlink(dir / "shown" / "a.jpg", dir / "elsewhere.jpg");
  // Asserted, because without the FIFO the refusal below would pass merely for a missing file.
  ASSERT_EQ(mkfifo((dir / "shown" / "pipe.jpg").c_str(), 0600), 0);
  const std::vector<std::string> scope = {(dir / "shown").string() + "/**"};

  auto shown = open_asset(dir / "shown" / "a.jpg", scope);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->size(), 4u);
  EXPECT_GE(shown->fd(), 0);

  // A FIFO answers at once (it would block a plain open until a writer came) and is refused.
  EXPECT_FALSE(open_asset(dir / "shown" / "pipe.jpg", scope));
  EXPECT_FALSE(open_asset(dir / "shown", scope)) << "a folder";
  EXPECT_FALSE(open_asset(dir / "private.txt", scope)) << "outside the scope";
  EXPECT_FALSE(open_asset(dir / "shown" / "link.jpg", scope)) << "a link out of the scope";
  EXPECT_FALSE(open_asset(dir / "elsewhere.jpg", scope)) << "a link into it from outside";
  EXPECT_FALSE(open_asset(dir / "shown" / "missing.jpg", scope));
  // The scope here matches every path, so the refusal can only come from the file type. The next
  // line opens private.txt under the same scope, which shows that the scope was what refused it
  // before.
  EXPECT_FALSE(open_asset("/dev/zero", {"**/*"})) << "a device";
  EXPECT_TRUE(open_asset(dir / "private.txt", {"**/*"}));
}

TEST(Schemes, PageOrigin) {
  EXPECT_TRUE(is_page_origin("nobra-app://localhost/index.html"));
  EXPECT_TRUE(is_page_origin("nobra-app://localhost"));
  // The host has to end after "localhost"; a plain prefix comparison would accept this one.
  EXPECT_FALSE(is_page_origin("nobra-app://localhost.evil/index.html"));
  EXPECT_FALSE(is_page_origin("nobra://auth"));
  EXPECT_FALSE(is_page_origin("https://localhost/"));
  EXPECT_EQ(page_url("index.html#/album-editor"), "nobra-app://localhost/index.html#/album-editor");
}

// Reads in binary, since the hashes depend on the exact bytes. A file that can't be opened gives
// an empty string.
std::string read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string sha256_source(const std::string& text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char b64[64];
  // The 32-byte digest becomes 44 characters plus the final NUL, which fits in 64. A policy source
  // needs the padded standard alphabet and the single quotes.
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(b64) + "'";
}

// The served policy is the configured text followed by the hashes of the page as built: every
// script file and the inline scripts of index.html.
TEST(Schemes, PolicyCarriesTheBuiltPageScriptHashes) {
  // sodium_init returns 1 when the library is already initialised, so just a negative value is a
  // failure.
  ASSERT_GE(sodium_init(), 0);
  const std::filesystem::path dist = std::filesystem::path(NOBRA_BINARY_DIR) / "web-dist";
  std::vector<std::string> expected;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
    if (entry.path().extension() == ".js") expected.push_back(sha256_source(read(entry.path())));
  }
  std::string html = read(dist / "index.html");
  // Matches script tags without attributes; scripts loaded from files are hashed by the loop
  // above. [\s\S] also takes line breaks, which a dot would not, and the lazy *? stops at the
  // first closing tag.
  std::regex inline_script("<script>([\\s\\S]*?)</script>");
  for (std::sregex_iterator it(html.begin(), html.end(), inline_script), end; it != end; ++it) {
    expected.push_back(sha256_source((*it)[1].str()));
  }
  // Keeps an empty build folder from passing as two equal empty lists.
  ASSERT_GE(expected.size(), 2u);

  const std::string policy = build_context().config.csp;
  const std::string header = assets::content_security_policy(policy, "/index.html");
  const std::string head = policy + "; script-src 'self'";
  // Has to stop the test on a mismatch, as the hashes are cut from the header at head.size()
  // below.
  ASSERT_EQ(header.substr(0, head.size()), head);
  // The hashes in any order: the build lists them as it meets the files.
  std::vector<std::string> served;
  std::istringstream sources(header.substr(head.size()));
  for (std::string source; sources >> source;) served.push_back(source);
  std::sort(served.begin(), served.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(served, expected);
}

TEST(Schemes, EmbeddedPageDecompresses) {
  auto index = assets::find("/index.html");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->mime_type, "text/html");
  EXPECT_NE(index->content.find("<div id=\"root\"></div>"), std::string::npos);
  EXPECT_FALSE(assets::find("/missing.js"));
}

}  // namespace
}  // namespace nobra::schemes
