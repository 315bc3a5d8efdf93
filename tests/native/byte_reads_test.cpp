#include "src/files/byte_reads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace nobra {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

TEST(ReadFileBytes, ReadsWholeFilesAndRefusesEmptyOrMissingOnes) {
  testing::TempDir dir;
  std::ofstream(dir / "logo.png", std::ios::binary) << std::string("\x89PNG\0\xff", 6);
  std::ofstream(dir / "empty.txt");

  auto bytes = album_cache::read_file_bytes((dir / "logo.png").string());
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_THAT(bytes.value(), ElementsAre(0x89, 'P', 'N', 'G', 0, 0xff));

  const std::string empty = (dir / "empty.txt").string();
  EXPECT_EQ(album_cache::read_file_bytes(empty).error(), "Empty file '" + empty + "'");
  const std::string missing = (dir / "missing.png").string();
  EXPECT_EQ(album_cache::read_file_bytes(missing).error(),
            "Failed to read '" + missing + "': No such file or directory (os error 2)");
  EXPECT_EQ(album_cache::read_file_bytes(dir.path().string()).error(),
            "Failed to read '" + dir.path().string() + "': Is a directory (os error 21)");
}

class FetchHttpBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = server_.server();
    routes.Get("/logo.png", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string("\x89PNG\0", 5), "image/png");
    });
    routes.Get("/no-content",
               [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("gone", "text/plain");
    });
    routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/logo.png");
    });
    routes.Get("/cut", testing::LoopbackServer::cut_body);
    server_.start();
  }

  testing::LoopbackServer server_;
};

TEST_F(FetchHttpBytes, AnswersTheFinalBody) {
  for (const char* path : {"/logo.png", "/moved"}) {
    auto bytes = album_cache::fetch_http_bytes(server_.url(path));
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_THAT(bytes.value(), ElementsAre(0x89, 'P', 'N', 'G', 0));
  }
}

TEST_F(FetchHttpBytes, FailuresNameTheAddress) {
  const std::string no_content = server_.url("/no-content");
  EXPECT_EQ(album_cache::fetch_http_bytes(no_content).error(),
            "Empty response for '" + no_content + "'");
  const std::string missing = server_.url("/missing");
  EXPECT_EQ(album_cache::fetch_http_bytes(missing).error(),
            "Request failed for '" + missing + "': HTTP 404 Not Found");
  const std::string cut = server_.url("/cut");
  EXPECT_THAT(album_cache::fetch_http_bytes(cut).error(),
              StartsWith("Read body failed for '" + cut + "': "));
  const std::string refused = testing::refused_url("/logo.png");
  EXPECT_THAT(album_cache::fetch_http_bytes(refused).error(),
              StartsWith("Request failed for '" + refused + "': "));
}

TEST_F(FetchHttpBytes, OnlyHttpAndHttpsAreFetched) {
  testing::TempDir dir;
  std::ofstream(dir / "secret.txt") << "local";
  for (const std::string& url :
       {"file://" + (dir / "secret.txt").string(), std::string("data:text/plain,hello"),
        std::string("ftp://127.0.0.1/x"), std::string("gopher://127.0.0.1/x"), std::string("")}) {
    auto bytes = album_cache::fetch_http_bytes(url);
    ASSERT_FALSE(bytes.ok()) << url;
    EXPECT_THAT(bytes.error(), StartsWith("Request failed for '" + url + "': "));
  }
}

}  // namespace
}  // namespace nobra
