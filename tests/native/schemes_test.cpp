#include "shell/schemes.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "shell/assets.h"
#include "shell/context.h"

namespace nobra::schemes {
namespace {

struct RangeCase {
  const char* header;
  std::uint64_t size;
  RangeOutcome outcome;
  std::uint64_t first, last;
};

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

TEST(Schemes, AssetPaths) {
  EXPECT_EQ(asset_path("asset://localhost/%2Fhome%2Fa%20b.jpg"), "/home/a b.jpg");
  EXPECT_EQ(asset_path("asset://localhost/%2Ftmp%2F..%2Fetc%2Fx?v=2"), "/etc/x");
  EXPECT_EQ(asset_path("asset://localhost/tmp/y.png"), "/tmp/y.png");
  EXPECT_EQ(asset_path("asset://other/%2Fx"), std::nullopt);
  EXPECT_EQ(asset_path("asset://localhost/"), std::nullopt);
}

TEST(Schemes, PageOrigin) {
  EXPECT_TRUE(is_page_origin("nobra-app://localhost/index.html"));
  EXPECT_TRUE(is_page_origin("nobra-app://localhost"));
  EXPECT_FALSE(is_page_origin("nobra-app://localhost.evil/index.html"));
  EXPECT_FALSE(is_page_origin("nobra://auth"));
  EXPECT_FALSE(is_page_origin("https://localhost/"));
  EXPECT_EQ(page_url("index.html#/album-editor"), "nobra-app://localhost/index.html#/album-editor");
}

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
  sodium_bin2base64(b64, sizeof b64, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(b64) + "'";
}

// The served policy is the configured text followed by the hashes of the page as built: every
// script file and the inline scripts of index.html.
TEST(Schemes, PolicyCarriesTheBuiltPageScriptHashes) {
  ASSERT_GE(sodium_init(), 0);
  const std::filesystem::path dist = std::filesystem::path(NOBRA_BINARY_DIR) / "web-dist";
  std::vector<std::string> expected;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
    if (entry.path().extension() == ".js") expected.push_back(sha256_source(read(entry.path())));
  }
  std::string html = read(dist / "index.html");
  std::regex inline_script("<script>([\\s\\S]*?)</script>");
  for (std::sregex_iterator it(html.begin(), html.end(), inline_script), end; it != end; ++it) {
    expected.push_back(sha256_source((*it)[1].str()));
  }
  ASSERT_GE(expected.size(), 2u);

  const std::string policy = build_context().config.csp;
  const std::string header = assets::content_security_policy(policy, "/index.html");
  const std::string head = policy + "; script-src 'self'";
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
