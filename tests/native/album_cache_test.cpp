/*
 * Runs cache_album_images against a loopback HTTP server and a temporary cache folder, and pins
 * how keys become file names. The fixture starts the server before each test; a test then builds
 * items, makes the call and compares three things: the results, the files left in the folder and
 * the number of requests the server saw. The request count tells a reused file from a fetched one
 * independently of the reused flag. Results are matched by storage key or checked alike, so the
 * tests do not depend on their order.
 */
#include "src/album_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "support/fake_app_handle.h"
#include "support/folder_contents.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace nobra {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;
using testing::names_in;
using testing::read_file;

// The digests are fixed because the file name is the only link between a key and its cached image:
// with another hash, images already on disk would no longer be found and would be downloaded
// again. The name is the 16 hex digits plus ".jpg".
TEST(CacheFileName, SipHashOneThreeWithZeroKey) {
  EXPECT_EQ(album_cache::cache_hash_hex(""), "30406ea523c53def");
  EXPECT_EQ(album_cache::cache_hash_hex("abc"), "ef09e0f4895a251d");
  EXPECT_EQ(album_cache::cache_hash_hex("IMG_0001"), "31a3e12b5d78b327");
  EXPECT_EQ(album_cache::file_name_for_key("IMG_0001"), "31a3e12b5d78b327.jpg");
  // Keys are compared byte for byte: letter case and a trailing space name other files.
  const std::set<std::string> names = {
      album_cache::file_name_for_key("IMG_0001"), album_cache::file_name_for_key("img_0001"),
      album_cache::file_name_for_key("IMG_0001 "),
      album_cache::file_name_for_key("galleries/123/originals/IMG_0001.CR3")};
  // The set drops equal names, so a size of 4 means that no two of the keys share a file. The last
  // key holds slashes and its own extension, which the hash keeps out of the file name.
  EXPECT_EQ(names.size(), 4u);
}

class AlbumCache : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = server_.server();
    // The route matches the path alone, so a query such as ?slow=1 or ?signature=new reaches the
    // same handler and gets the same body.
    routes.Get(R"(/img/(\w+))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 {
                   // The inner block ends the visit before the answer is set. Were it still
                   // counted while the client already had its answer, the next download could
                   // overlap it and push the gauge above the real number.
                   const testing::InFlightGauge::Visit visit(in_flight_);
                   if (request.has_param("slow")) {
                     std::this_thread::sleep_for(std::chrono::milliseconds(40));
                   }
                 }
                 response.set_content("jpeg of " + request.matches[1].str(), "image/jpeg");
               });
    routes.Get("/missing",
               [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    routes.Get("/empty", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("", "image/jpeg");
    });
    routes.Get("/cut", testing::LoopbackServer::cut_body);
    server_.start();
  }

  fs::path cache_folder() const { return dir_ / "cache" / "album_images"; }
  fs::path cached(const std::string& key) const {
    return cache_folder() / album_cache::file_name_for_key(key);
  }
  // The key and the storage key are given separately: the key picks the file, while the storage
  // key is handed back so the caller can tell which item a result belongs to.
  CacheImageItem item(const std::string& name, const std::string& key) const {
    return {server_.url("/img/" + name), key, "storage/" + name};
  }

  // Must stay declared before app_, which is built from its path.
  testing::TempDir dir_;
  testing::FakeAppHandle app_{dir_.path()};
  testing::LoopbackServer server_;
  testing::InFlightGauge in_flight_;
};

TEST_F(AlbumCache, EmptyListMakesTheFolderAndAnswersNothing) {
  auto results = album_cache::cache_album_images(app_, {});
  ASSERT_TRUE(results.ok()) << results.error();
  EXPECT_TRUE(results->empty());
  EXPECT_TRUE(fs::is_directory(cache_folder()));
}

TEST_F(AlbumCache, DownloadsOnceAndThenReusesWithoutRequests) {
  const std::vector<CacheImageItem> items = {item("a", "key-a"), item("b", "key-b"),
                                             item("c", "key-c")};
  auto first = album_cache::cache_album_images(app_, items);
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_EQ(first->size(), 3u);
  for (const auto& result : first.value()) {
    EXPECT_FALSE(result.reused);
    // Recovers the image name from the result itself: "storage/a" gives "a", hence the file of
    // "key-a" and the body "jpeg of a".
    const std::string name = result.storage_key.substr(std::string("storage/").size());
    EXPECT_EQ(result.path, cached("key-" + name).string());
    EXPECT_EQ(read_file(result.path), "jpeg of " + name);
  }
  const int requests = server_.requests();
  EXPECT_EQ(requests, 3);

  // A newly signed address for the same key still finds the file.
  std::vector<CacheImageItem> again = items;
  again[0].url = server_.url("/img/a?signature=new");
  auto second = album_cache::cache_album_images(app_, again);
  ASSERT_TRUE(second.ok()) << second.error();
  ASSERT_EQ(second->size(), 3u);
  for (const auto& result : second.value()) EXPECT_TRUE(result.reused);
  // Still 3: the second call was answered from the folder without contacting the server, even for
  // the item whose address changed.
  EXPECT_EQ(server_.requests(), requests);
  EXPECT_EQ(names_in(cache_folder()).size(), 3u);
}

// Both items get a result of their own although they point to one path. Which of them did the
// download is left open, so the test uses a set and accepts either value of reused.
TEST_F(AlbumCache, ItemsWithOneKeyShareOneFile) {
  auto results = album_cache::cache_album_images(
      app_, {{server_.url("/img/x"), "same", "first"}, {server_.url("/img/x"), "same", "second"}});
  ASSERT_TRUE(results.ok()) << results.error();
  ASSERT_EQ(results->size(), 2u);
  std::set<std::string> storage_keys;
  for (const auto& result : results.value()) {
    storage_keys.insert(result.storage_key);
    EXPECT_EQ(result.path, cached("same").string());
  }
  EXPECT_EQ(storage_keys, (std::set<std::string>{"first", "second"}));
  // Pins the JSON the caller receives, including the order of its fields. The reused part is
  // copied from the result because either value is valid here.
  EXPECT_EQ(Json(results->front()).dump(), R"({"storage_key":")" + results->front().storage_key +
                                               R"(","path":")" + cached("same").string() +
                                               R"(","reused":)" +
                                               (results->front().reused ? "true}" : "false}"));
}

TEST_F(AlbumCache, EmptyCachedFileIsFetchedAgain) {
  fs::create_directories(cache_folder());
  // The temporary stream creates a file of zero bytes and closes it at the end of the statement. A
  // file that merely exists must not count as cached.
  std::ofstream(cached("key-z"));
  auto results = album_cache::cache_album_images(app_, {item("z", "key-z")});
  ASSERT_TRUE(results.ok()) << results.error();
  EXPECT_FALSE(results->front().reused);
  EXPECT_EQ(read_file(cached("key-z")), "jpeg of z");
}

// One failure turns the whole call into an error and no results are returned, yet finished
// downloads stay on disk, so a retry only has to fetch what is missing.
TEST_F(AlbumCache, FailedItemFailsTheCallButTheOthersStayCached) {
  const std::vector<CacheImageItem> items = {
      item("a", "key-a"), {server_.url("/missing"), "key-m", "storage/m"}, item("b", "key-b")};
  auto results = album_cache::cache_album_images(app_, items);
  ASSERT_FALSE(results.ok());
  EXPECT_EQ(results.error(),
            "Download failed for '" + server_.url("/missing") + "': HTTP 404 Not Found");
  // The exact set also shows that nothing was left under the name of key-m.
  EXPECT_EQ(names_in(cache_folder()),
            (std::set<std::string>{album_cache::file_name_for_key("key-a"),
                                   album_cache::file_name_for_key("key-b")}));

  auto retry = album_cache::cache_album_images(app_, {item("a", "key-a"), item("b", "key-b")});
  ASSERT_TRUE(retry.ok());
  for (const auto& result : retry.value()) EXPECT_TRUE(result.reused);
}

TEST_F(AlbumCache, BadAnswersLeaveNoFile) {
  // Only the start of each message is compared, since the rest of a transport error depends on the
  // HTTP library and the system.
  const struct {
    std::string url;
    std::string message_start;
  } cases[] = {
      {server_.url("/empty"), "Download empty for '" + server_.url("/empty") + "'"},
      {server_.url("/cut"), "Read body failed for '" + server_.url("/cut") + "': "},
      {testing::refused_url("/img/a"), "Download failed for '"},
      {"file:///etc/hostname", "Download failed for 'file:///etc/hostname': "},
  };
  for (const auto& c : cases) {
    // All cases use the same key, so the folder has to be empty after each one; a leftover file
    // could be taken for a cached image by the next case.
    auto results = album_cache::cache_album_images(app_, {{c.url, "key", "storage"}});
    ASSERT_FALSE(results.ok()) << c.url;
    EXPECT_THAT(results.error(), StartsWith(c.message_start));
    EXPECT_TRUE(names_in(cache_folder()).empty()) << c.url;
  }
}

TEST_F(AlbumCache, RunsAtMostSixDownloadsAtOnce) {
  std::vector<CacheImageItem> items;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "n" + std::to_string(i);
    // Each item has its own key and so needs its own download, and the slow answer holds it for 40
    // ms so that downloads overlap.
    items.push_back({server_.url("/img/" + name + "?slow=1"), name, name});
  }
  auto results = album_cache::cache_album_images(app_, items);
  ASSERT_TRUE(results.ok()) << results.error();
  EXPECT_EQ(results->size(), 20u);
  // Equality checks both sides: a seventh parallel download fails the test, and so does a run that
  // never gets six going at once.
  EXPECT_EQ(in_flight_.most(), 6);
}

TEST_F(AlbumCache, FolderProblemsFailBeforeAnyRequest) {
  // A regular file where the parent folder belongs makes creating cache/album_images fail.
  std::ofstream(dir_ / "cache") << "not a folder";
  auto results = album_cache::cache_album_images(app_, {item("a", "key-a")});
  ASSERT_FALSE(results.ok());
  EXPECT_THAT(results.error(), StartsWith("Failed to create album cache: "));

  // Returns an empty path, which the cache must report as an error rather than use as a folder
  // relative to the working directory.
  class NoCacheDir : public testing::FakeAppHandle {
    fs::path app_cache_dir() const override { return {}; }
  } no_cache_dir;
  auto unavailable = album_cache::cache_album_images(no_cache_dir, {item("a", "key-a")});
  ASSERT_FALSE(unavailable.ok());
  EXPECT_THAT(unavailable.error(), StartsWith("Cache dir unavailable: "));
  // Covers both calls above: the folder is settled before the first download starts.
  EXPECT_EQ(server_.requests(), 0);
}

}  // namespace
}  // namespace nobra
