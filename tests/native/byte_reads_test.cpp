/*
 * Checks how bytes are read into memory from files and over HTTP, and what is reported when that
 * fails. File cases use a temporary folder and compare complete error texts and codes. HTTP cases
 * run against a loopback server whose routes each produce one kind of answer, from a normal body
 * to one that never ends. Most fetches go through byte_reads; the size and time limits are tested
 * on the HTTP client below it, where a test can choose small ones.
 */
#include "src/files/byte_reads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "src/http/http_get.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace nobra {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::StartsWith;

TEST(ReadFileBytes, ReadsWholeFilesAndRefusesEmptyOrMissingOnes) {
  testing::TempDir dir;
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // read.
  std::ofstream(dir / "logo.png", std::ios::binary) << std::string("\x89PNG\0\xff", 6);
  std::ofstream(dir / "empty.txt");

  auto bytes = byte_reads::read_file_bytes((dir / "logo.png").string());
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_THAT(bytes.value(), ElementsAre(0x89, 'P', 'N', 'G', 0, 0xff));

  const std::string empty = (dir / "empty.txt").string();
  // An empty file is an error, not a success with no bytes, so a caller that gets a value has at
  // least one byte.
  EXPECT_EQ(byte_reads::read_file_bytes(empty).error(), "Empty file '" + empty + "'");
  const std::string missing = (dir / "missing.png").string();
  EXPECT_EQ(byte_reads::read_file_bytes(missing).error(),
            "Failed to read '" + missing + "': No such file or directory (os error 2)");
  // A directory is not a regular file either, but it keeps the system's own wording and the code
  // kIo, while a device gets kInvalid.
  EXPECT_EQ(byte_reads::read_file_bytes(dir.path().string()).error(),
            "Failed to read '" + dir.path().string() + "': Is a directory (os error 21)");
  // The page tells a missing file from other failures by the code, not the wording.
  EXPECT_EQ(byte_reads::read_file_bytes(missing).code(), ErrorCode::kNotFound);
  EXPECT_EQ(byte_reads::read_file_bytes(dir.path().string()).code(), ErrorCode::kIo);
  EXPECT_EQ(byte_reads::read_file_bytes("/dev/zero").code(), ErrorCode::kInvalid);
}

// Only regular files are read: a FIFO would hold the worker at open() for good and a device
// like /dev/zero would fill memory. A file over the limit is refused before it is read.
TEST(ReadFileBytes, RefusesWhatIsNoRegularFileOrTooLarge) {
  testing::TempDir dir;
  const fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, so the call runs on another
  // thread and the test waits with a limit. The future's destructor waits for that thread, which
  // is why a stuck read has to be released before the test can return.
  auto pending =
      std::async(std::launch::async, [&] { return byte_reads::read_file_bytes(fifo.string()); });
  if (pending.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Let the stuck read go before failing, so the test ends.
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    ::close(writer);
    FAIL() << "read_file_bytes waited on a FIFO";
  }
  EXPECT_EQ(pending.get().error(), "Failed to read '" + fifo.string() + "': not a regular file");
  EXPECT_EQ(byte_reads::read_file_bytes("/dev/zero").error(),
            "Failed to read '/dev/zero': not a regular file");

  const fs::path huge = dir / "huge.bin";
  std::ofstream(huge).close();
  // 536870913 bytes, one more than the limit of 512 * 1024 * 1024.
  fs::resize_file(huge, 512ull * 1024 * 1024 + 1);  // sparse: nothing is written
  EXPECT_EQ(byte_reads::read_file_bytes(huge.string()).error(),
            "Failed to read '" + huge.string() + "': larger than 512 MB");
}

class FetchHttpBytes : public ::testing::Test {
 protected:
  // Registers the routes before the server starts, so no request can arrive ahead of its route.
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
    // A body without end.
    routes.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/octet-stream",
                                            [](size_t, httplib::DataSink& sink) {
                                              const std::string piece(16384, 'z');
                                              // write() answers false once the connection is gone,
                                              // which ends the provider. Until then it is called
                                              // again for the next piece, since nothing marks the
                                              // body as done.
                                              return sink.write(piece.data(), piece.size());
                                            });
    });
    // An answer that comes after the caller's time limit.
    routes.Get("/late", [](const httplib::Request&, httplib::Response& response) {
      // Three seconds against the one-second limit of the test that asks for this route.
      std::this_thread::sleep_for(std::chrono::seconds(3));
      response.set_content("late", "text/plain");
    });
    server_.start();
  }

  testing::LoopbackServer server_;
};

TEST_F(FetchHttpBytes, AnswersTheFinalBody) {
  // The redirect from /moved must be followed, so both paths give the same five bytes, including
  // the zero at the end.
  for (const char* path : {"/logo.png", "/moved"}) {
    auto bytes = byte_reads::fetch_http_bytes(server_.url(path));
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_THAT(bytes.value(), ElementsAre(0x89, 'P', 'N', 'G', 0));
  }
}

TEST_F(FetchHttpBytes, FailuresNameTheAddress) {
  const std::string no_content = server_.url("/no-content");
  // A success status without a body is still a failure, with its own wording.
  EXPECT_EQ(byte_reads::fetch_http_bytes(no_content).error(),
            "Empty response for '" + no_content + "'");
  const std::string missing = server_.url("/missing");
  EXPECT_EQ(byte_reads::fetch_http_bytes(missing).error(),
            "Request failed for '" + missing + "': HTTP 404 Not Found");
  const std::string cut = server_.url("/cut");
  // The wording tells the stages apart: here the answer had begun and its body broke off, while a
  // refused connection is a failed request. Only the start is compared, as the rest is the lower
  // layer's own text.
  EXPECT_THAT(byte_reads::fetch_http_bytes(cut).error(),
              StartsWith("Read body failed for '" + cut + "': "));
  const std::string refused = testing::refused_url("/logo.png");
  EXPECT_THAT(byte_reads::fetch_http_bytes(refused).error(),
              StartsWith("Request failed for '" + refused + "': "));
}

TEST_F(FetchHttpBytes, OnlyHttpAndHttpsAreFetched) {
  testing::TempDir dir;
  // The file exists and can be read, so the refusal comes from the scheme and not from a missing
  // file.
  std::ofstream(dir / "secret.txt") << "local";
  for (const std::string& url :
       {"file://" + (dir / "secret.txt").string(), std::string("data:text/plain,hello"),
        std::string("ftp://127.0.0.1/x"), std::string("gopher://127.0.0.1/x"), std::string("")}) {
    auto bytes = byte_reads::fetch_http_bytes(url);
    ASSERT_FALSE(bytes.ok()) << url;
    EXPECT_THAT(bytes.error(), StartsWith("Request failed for '" + url + "': "));
  }
}

// Bodies taken into memory stop at their limit, beside the time limit.
TEST_F(FetchHttpBytes, ABodyPastTheLimitEndsTheRequest) {
  // The time limit is generous so that the size limit is what ends the request. Four pieces of
  // 16384 bytes fill the 65536 exactly, and the next one goes past it.
  http_get::Client client(http_get::Options{.total_timeout = std::chrono::seconds(60)});
  std::vector<std::uint8_t> body;
  const auto outcome = client.get_body(server_.url("/endless"), body, 64 * 1024);
  EXPECT_EQ(outcome.error, "larger than 65536 bytes");
  // The part received before the limit is not left in the caller's buffer.
  EXPECT_TRUE(body.empty());
  // The caller passes "Request", yet the message says "Read body failed": the outcome itself
  // carries the stage at which it failed.
  EXPECT_EQ(http_get::failure_message(outcome, "Request", "u"),
            "Read body failed for 'u': larger than 65536 bytes");
}

// A time limit that ends a fetch says so in its code; other failures do not.
TEST_F(FetchHttpBytes, ATimeLimitIsCodedAsSuch) {
  http_get::Client client(http_get::Options{.total_timeout = std::chrono::seconds(1)});
  std::vector<std::uint8_t> body;
  const auto late = client.get_body(server_.url("/late"), body);
  EXPECT_FALSE(late.ok());
  EXPECT_EQ(late.code, ErrorCode::kTimedOut) << late.error;
  // The same client is used again after its timeout, so this also shows that the earlier code does
  // not stick to later outcomes.
  const auto missing = client.get_body(server_.url("/missing"), body);
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.code, ErrorCode::kOther) << missing.error;
}

}  // namespace
}  // namespace nobra
