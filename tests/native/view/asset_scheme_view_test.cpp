// The asset: scheme's answers as a page of the application sees them: the application's own
// scheme handler mounted on a real web context, asked through fetch from real web views, with
// every status, header and byte read back.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "shell/context.h"
#include "shell/schemes.h"
#include "support/temp_dir.h"
#include "view/web_view_harness.h"

namespace nobra {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::TestView;

constexpr std::uint64_t kSlice = 4u << 20;
// Larger than two slices, and not a multiple of anything the handler reads in.
constexpr std::uint64_t kLargeSize = (9u << 20) + 123;

constexpr char kFetch[] = R"js(
  const response = await fetch(url, {headers: range ? {Range: range} : {}, cache: "no-store"});
  const body = new Uint8Array(await response.arrayBuffer());
  // Documents outside a secure context (about:blank) have no digest; they are shown nothing anyway.
  const digest = crypto.subtle ? new Uint8Array(await crypto.subtle.digest("SHA-256", body)) : [];
  return {
    status: response.status,
    length: body.length,
    contentRange: response.headers.get("Content-Range"),
    sha256: Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join(""),
  };
)js";

const std::string kPhoto = "\xFF\xD8\xFF small photo";

std::string sha256(const std::string& bytes) {
  g_autoptr(GChecksum) checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()),
                    static_cast<gssize>(bytes.size()));
  return g_checksum_get_string(checksum);
}

// Bytes where every offset differs from its neighbours' pattern, so a slice from the wrong
// place never matches.
std::string patterned_bytes(std::uint64_t size) {
  std::string bytes(size, '\0');
  for (std::uint64_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 7 + i / 251 + i / 65521) & 0xff);
  }
  return bytes;
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string asset_url(const std::string& path) {
  g_autofree char* escaped = g_uri_escape_string(path.c_str(), nullptr, FALSE);
  return std::string("asset://localhost/") + escaped;
}

class AssetSchemeAnswers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempDir>();
    shown_ = folder_->path() / "shown";
    fs::create_directories(shown_ / "album");
    large_ = patterned_bytes(kLargeSize);
    write_file(shown_ / "large.bin", large_);
    write_file(shown_ / "photo.jpg", kPhoto);
    write_file(folder_->path() / "outside.jpg", "\xFF\xD8\xFF not to be shown");
    fs::create_symlink(folder_->path() / "outside.jpg", shown_ / "link-out.jpg");
    fs::create_symlink(shown_ / "photo.jpg", folder_->path() / "link-in.jpg");
    ASSERT_EQ(mkfifo((shown_ / "pipe.jpg").c_str(), 0600), 0);

    // Only the "shown" folder is in the scope, so its neighbours are outside it.
    AppConfig config;
    config.csp = "default-src 'self'";
    config.asset_scope = {shown_.string() + "/**"};
    context_ = webkit_web_context_new_ephemeral();
    schemes::register_schemes(context_, config);
    page_ = new TestView(context_);
    page_->let_scripts_read_every_answer();
    ASSERT_TRUE(page_->show_document_at(schemes::page_url("index.html")));
  }

  static void TearDownTestSuite() {
    delete page_;
    page_ = nullptr;
    g_clear_object(&context_);
    folder_.reset();
  }

  static Json fetch(TestView& view, const fs::path& path,
                    std::optional<std::string> range = std::nullopt) {
    return view.run_async(kFetch, Json{{"url", asset_url(path.string())},
                                       {"range", range ? Json(*range) : Json(nullptr)}});
  }

  static inline std::unique_ptr<TempDir> folder_;
  static inline fs::path shown_;
  static inline std::string large_;
  static inline WebKitWebContext* context_ = nullptr;
  static inline TestView* page_ = nullptr;
};

TEST_F(AssetSchemeAnswers, WholeFilesRangesAndTheSliceLimit) {
  const std::uint64_t n = kLargeSize;
  const std::string size = std::to_string(n);
  struct Case {
    std::optional<std::string> range;
    int status;
    std::uint64_t first, length;
    const char* content_range;  // nullptr: not looked at
  } cases[] = {
      {std::nullopt, 200, 0, n, nullptr},
      {"bytes=0-99", 206, 0, 100, "bytes 0-99/"},
      {"bytes=1000-1999", 206, 1000, 1000, "bytes 1000-1999/"},
      {"bytes=-300", 206, n - 300, 300, nullptr},
      {"bytes=" + std::to_string(n - 10) + "-", 206, n - 10, 10, nullptr},
      {"bytes=5000-5009, 0-9", 206, 5000, 10, "bytes 5000-5009/"},
      // A slice answers at most 4 MiB however much was asked; the reader asks again for more.
      {"bytes=100-", 206, 100, kSlice, "bytes 100-4194403/"},
      {"bytes=0-8000000", 206, 0, kSlice, "bytes 0-4194303/"},
      {"bytes=" + std::to_string(n) + "-", 416, 0, 0, "bytes */"},
      {"bytes=" + std::to_string(n + 5) + "-" + std::to_string(n + 9), 416, 0, 0, "bytes */"},
      // Not a byte range: the whole file, as for no Range at all.
      {"bytes=9-5", 200, 0, n, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range.value_or("no range"));
    Json answer = fetch(*page_, shown_ / "large.bin", c.range);
    ASSERT_FALSE(answer.contains("scriptError")) << answer.dump();
    EXPECT_EQ(answer["status"], c.status);
    EXPECT_EQ(answer["length"], c.length);
    EXPECT_EQ(answer["sha256"], sha256(large_.substr(c.first, c.length)));
    if (c.content_range) {
      EXPECT_EQ(answer["contentRange"], c.content_range + size);
    }
  }
}

TEST_F(AssetSchemeAnswers, ShowsNothingButRegularFilesInsideTheScope) {
  const fs::path refused[] = {
      shown_ / "album",                 // a folder
      folder_->path() / "outside.jpg",  // outside the scope
      shown_ / ".." / "outside.jpg",    // out of the scope through ".."
      shown_ / "link-out.jpg",          // in the scope, but resolves outside it
      folder_->path() / "link-in.jpg",  // resolves into the scope, but asked from outside it
      shown_ / "missing.jpg",           // no such file
      shown_ / "pipe.jpg",              // a FIFO: refused at once, never waited on
  };
  for (const auto& path : refused) {
    for (std::optional<std::string> range :
         {std::optional<std::string>(), std::optional<std::string>("bytes=0-9")}) {
      SCOPED_TRACE(path.string() + " " + range.value_or("no range"));
      Json answer = fetch(*page_, path, range);
      ASSERT_FALSE(answer.contains("scriptError")) << answer.dump();
      EXPECT_TRUE(answer["status"] == 403 || answer["status"] == 404) << answer.dump();
      EXPECT_EQ(answer["length"], 0);
    }
  }
  // The same page is shown a regular file of the scope.
  Json shown = fetch(*page_, shown_ / "photo.jpg");
  EXPECT_EQ(shown["status"], 200) << shown.dump();
  EXPECT_EQ(shown["length"], kPhoto.size());
  EXPECT_EQ(shown["sha256"], sha256(kPhoto));
}

TEST_F(AssetSchemeAnswers, AViewOffThePageOriginIsRefused) {
  const char* strangers[] = {
      "http://127.0.0.1:9/index.html",
      "about:blank",
      // Looks like the page origin up to its last letter.
      "nobra-app://localhost.example/index.html",
  };
  for (const char* address : strangers) {
    SCOPED_TRACE(address);
    TestView stranger(context_);
    stranger.let_scripts_read_every_answer();
    ASSERT_TRUE(stranger.show_document_at(address));
    for (std::optional<std::string> range :
         {std::optional<std::string>(), std::optional<std::string>("bytes=0-9")}) {
      Json answer = fetch(stranger, shown_ / "photo.jpg", range);
      ASSERT_FALSE(answer.contains("scriptError")) << answer.dump();
      EXPECT_EQ(answer["status"], 403) << answer.dump();
      EXPECT_EQ(answer["length"], 0);
    }
  }
  // The page itself is shown the same file.
  Json answer = fetch(*page_, shown_ / "photo.jpg", "bytes=0-9");
  EXPECT_EQ(answer["status"], 206) << answer.dump();
  EXPECT_EQ(answer["length"], 10);
}

}  // namespace
}  // namespace nobra
