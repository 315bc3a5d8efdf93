/*
 * Tests a loopback HTTP server that hands out registered media files under "/m/" addresses. The
 * server runs on the GLib main loop of the test's own thread, so a blocking client must work on
 * another thread while this one turns the loop; while_serving arranges that and serve_until waits
 * for a state of the server. Raw sockets test connection limits and timeouts, and a normal HTTP
 * client tests statuses, bodies and ranges. Waiting for the server without turning the loop would
 * stall.
 */
#include "shell/media_server.h"

#include <arpa/inet.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "support/temp_dir.h"

namespace nobra::media_server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TempDir;

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the server opens it.
void write_file(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Turns the main loop the server lives on until `done` holds; false after `limit`.
bool serve_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Handles whatever is ready on the default context without blocking. A blocking iteration
    // could sleep past the deadline, as the condition may change on another thread without waking
    // the loop.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// Runs `work` on a thread of its own while the server answers on this one.
template <class Work>
auto while_serving(Work work) {
  // The async policy matters: a deferred task would not run until get, and polling would never see
  // it ready.
  auto result = std::async(std::launch::async, std::move(work));
  EXPECT_TRUE(serve_until([&] { return result.wait_for(0s) == std::future_status::ready; }, 30s));
  // Waits for the work even after the loop above gave up, and nothing serves requests by then.
  // Work passed in therefore needs a time limit of its own, as closed_within and the client's read
  // timeout provide.
  return result.get();
}

std::uint16_t port_of(const std::string& origin) {
  return static_cast<std::uint16_t>(std::stoi(origin.substr(origin.rfind(':') + 1)));
}

std::string path_of(const std::string& address) { return address.substr(address.find("/m/")); }

// A plain TCP connection to the server; closed when dropped.
class RawConnection {
 public:
  // May be called on the thread that runs the server: the kernel completes a loopback connect on a
  // listening socket before the server accepts it. A new connection is therefore not yet counted
  // by the server until the loop has turned.
  explicit RawConnection(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~RawConnection() { ::close(fd_); }
  // The object owns its descriptor, and a copy would close it a second time.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void send(std::string_view text) {
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the test process.
    ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(text.size()));
  }

  // Whether the server closes the connection within `limit`, reading whatever comes first.
  bool closed_within(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      // The remaining time is worked out anew on each pass, so a steady flow of data cannot
      // stretch the limit.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= 0ms) return false;
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[4096];
      ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      // 0 is an orderly close and a negative value an error such as a reset; both count as closed.
      // Data is kept so that a test can inspect the answer afterwards.
      if (n <= 0) return true;
      received_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  const std::string& received() const { return received_; }

 private:
  int fd_;
  std::string received_;
};

struct Reply {
  // Stays 0 when no HTTP answer arrived, which no expected status can match.
  int status = 0;
  std::string body;
  std::string content_range;
};

Reply get(const std::string& address, const httplib::Headers& headers = {}) {
  const auto origin_end = address.find("/m/");
  // The client is created and used on the worker thread because its calls block. Its 10 second
  // read timeout ends before the 30 seconds while_serving allows.
  return while_serving([&] {
    httplib::Client client("127.0.0.1", port_of(address.substr(0, origin_end)));
    client.set_read_timeout(10, 0);
    auto result = client.Get(address.substr(origin_end), headers);
    if (!result) return Reply{};
    return Reply{result->status, result->body, result->get_header_value("Content-Range")};
  });
}

TEST(MediaServer, ConnectionsBeyondTheBoundAreClosedAtOnceAndSlotsComeBack) {
  TempDir dir;
  write_file(dir / "clip.mp4", "the clip");
  Server server(Limits{.max_connections = 4, .idle_timeout = 30s});
  auto address = server.register_file(dir / "clip.mp4");
  ASSERT_TRUE(address) << address.error();
  const std::uint16_t port = port_of(server.origin());

  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawConnection>(port));
  // The connects succeed before the server has accepted them, so the test waits for all four to be
  // counted; otherwise the next one would not surely be the one past the bound.
  ASSERT_TRUE(serve_until([&] { return server.open_connections() == 4; }));

  RawConnection extra(port);
  EXPECT_TRUE(while_serving([&] { return extra.closed_within(5s); })) << "one past the bound";
  EXPECT_EQ(server.open_connections(), 4u);

  // The connections kept are served as usual.
  held[0]->send("GET " + path_of(*address) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_TRUE(while_serving([&] { return held[0]->closed_within(5s); }));
  EXPECT_NE(held[0]->received().find("200 OK"), std::string::npos) << held[0]->received();
  EXPECT_NE(held[0]->received().find("the clip"), std::string::npos);

  // Closes the client ends. The server learns of it through its loop, hence the wait before the
  // count is compared.
  held.clear();
  EXPECT_TRUE(serve_until([&] { return server.open_connections() == 0; }))
      << "closed connections give their place back";
  EXPECT_EQ(get(*address).body, "the clip");
}

TEST(MediaServer, ConnectionsWhoseRequestIsLateAreClosedWithinTheRequestTimeout) {
  TempDir dir;
  write_file(dir / "clip.mp4", "the clip");
  // The idle timeout is far above the 6 seconds allowed below, so an early close can come only
  // from the request timeout.
  Server server(Limits{.max_connections = 8, .request_timeout = 1s, .idle_timeout = 30s});
  auto address = server.register_file(dir / "clip.mp4");
  ASSERT_TRUE(address) << address.error();
  const std::uint16_t port = port_of(server.origin());
  const std::string request = "GET " + path_of(*address) + " HTTP/1.1\r\nHost: x\r\n\r\n";

  // Four ways to be late: sending nothing, stopping partway, sending no further request after an
  // answered one, and sending too slowly.
  RawConnection idle(port), half_sent(port), kept_alive(port), trickling(port);
  half_sent.send(request.substr(0, 20));
  kept_alive.send(request);
  const auto started = std::chrono::steady_clock::now();
  const bool all_closed = while_serving([&] {
    // A byte every 200 ms never leaves the connection idle, yet the request is late.
    bool trickle_closed = false;
    // Leaves out the last byte, so the request is never complete. At one byte per 200 ms, about
    // five are sent before the 1 second timeout, which has to run from the start of the request
    // and not from the latest byte.
    for (std::size_t sent = 0; sent < request.size() - 1 && !trickle_closed; ++sent) {
      trickling.send(request.substr(sent, 1));
      trickle_closed = trickling.closed_within(200ms);
    }
    // Checking one after another is fine: a connection closed during the trickle still reports its
    // close when it is read later.
    return trickle_closed && idle.closed_within(8s) && half_sent.closed_within(8s) &&
           kept_alive.closed_within(8s);
  });
  EXPECT_TRUE(all_closed);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 6s);
  EXPECT_NE(kept_alive.received().find("the clip"), std::string::npos) << "answered, then closed";
  EXPECT_TRUE(trickling.received().empty()) << trickling.received();
  EXPECT_TRUE(serve_until([&] { return server.open_connections() == 0; }));
}

// A reader that stops reading holds its connection only until the idle timeout: the answer is
// cut short rather than waiting on it for good.
TEST(MediaServer, AReaderThatStopsReadingIsLetGoAfterTheIdleTimeout) {
  TempDir dir;
  // 64 MiB is meant to exceed what the socket buffers take in, so the server's writing stalls
  // while the client does not read. Resizing gives the file that length without writing its
  // content.
  constexpr std::uintmax_t kSize = 64u << 20;
  std::ofstream(dir / "clip.mp4").close();
  fs::resize_file(dir / "clip.mp4", kSize);
  Server server(Limits{.max_connections = 8, .request_timeout = 30s, .idle_timeout = 1s});
  auto address = server.register_file(dir / "clip.mp4");
  ASSERT_TRUE(address) << address.error();
  RawConnection stalled(port_of(server.origin()));
  stalled.send("GET " + path_of(*address) + " HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_TRUE(while_serving([&] {
    // Three times the idle timeout, so the server has given up before reading starts.
    // closed_within then drains what was already buffered and meets the close.
    std::this_thread::sleep_for(3s);  // reads nothing meanwhile
    return stalled.closed_within(10s);
  }));
  EXPECT_LT(stalled.received().size(), kSize) << "the whole answer was sent";
  EXPECT_TRUE(serve_until([&] { return server.open_connections() == 0; }));
}

TEST(MediaServer, ServesTheFileOpenedAtRegistrationNotWhatLaterTakesItsPlace) {
  TempDir dir;
  write_file(dir / "clip.mp4", "the clip");
  write_file(dir / "secret.txt", "not for the page");
  Server server;
  auto address = server.register_file(dir / "clip.mp4");
  ASSERT_TRUE(address) << address.error();

  // Renaming the link over the clip makes the registered path lead to the other file. The old text
  // must still be served, both whole and by range: bytes 4-7 of "the clip" are "clip".
  fs::create_symlink(dir / "secret.txt", dir / "link");
  fs::rename(dir / "link", dir / "clip.mp4");
  EXPECT_EQ(get(*address).body, "the clip");
  EXPECT_EQ(get(*address, {{"Range", "bytes=4-7"}}).body, "clip");
}

TEST(MediaServer, UnregisterEndsAnAddressOnceEveryRegistrationIsDropped) {
  TempDir dir;
  write_file(dir / "clip.mp4", "the clip");
  Server server;
  auto first = server.register_file(dir / "clip.mp4");
  auto second = server.register_file(dir / "clip.mp4");
  ASSERT_TRUE(first && second);
  // Registrations of one file at one path are counted: they share an address and a single open
  // file, and each needs its own unregister before the address answers 404.
  EXPECT_EQ(*first, *second) << "the same file at the same path";
  EXPECT_EQ(server.open_files(), 1u);

  ASSERT_TRUE(server.unregister(*first));
  EXPECT_EQ(get(*first).status, 200) << "still held by the second registration";
  ASSERT_TRUE(server.unregister(*first));
  EXPECT_EQ(get(*first).status, 404);
  EXPECT_EQ(server.open_files(), 0u);

  auto again = server.unregister(*first);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "Not a registered media address: " + *first);
  // Well formed but unknown, so it must be refused by lookup and not by its shape.
  EXPECT_FALSE(server.unregister("http://127.0.0.1:1/m/0123456789abcdef0123456789abcdef"));
}

TEST(MediaServer, AnotherFileAtARegisteredPathGetsItsOwnAddress) {
  TempDir dir;
  write_file(dir / "clip.mp4", "the old clip");
  write_file(dir / "new.mp4", "the new clip");
  Server server;
  auto old_address = server.register_file(dir / "clip.mp4");
  // The path stays the same but now names a different file, so the path alone cannot be the key
  // for sharing an address.
  fs::rename(dir / "new.mp4", dir / "clip.mp4");
  auto new_address = server.register_file(dir / "clip.mp4");
  ASSERT_TRUE(old_address && new_address);
  EXPECT_NE(*old_address, *new_address);
  EXPECT_EQ(get(*old_address).body, "the old clip");
  EXPECT_EQ(get(*new_address).body, "the new clip");

  ASSERT_TRUE(server.unregister(*old_address));
  EXPECT_EQ(get(*old_address).status, 404);
  EXPECT_EQ(get(*new_address).body, "the new clip");
  // Dropping the old address must not remove the path's link to the newer registration, so
  // registering again still finds the same address.
  EXPECT_EQ(*server.register_file(dir / "clip.mp4"), *new_address);
}

TEST(MediaServer, RefusesWhatIsNotARegularFile) {
  TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer appears. Since there is none here, a
  // registration that did so would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  Server server;
  for (const fs::path& path : {dir.path(), dir / "pipe", dir / "missing.mp4", fs::path("a.mp4")}) {
    auto address = server.register_file(path);
    ASSERT_FALSE(address) << path;
    EXPECT_EQ(address.error(), "Not a media file: " + path.string());
  }
  EXPECT_EQ(server.open_files(), 0u);
}

TEST(MediaServer, AnswersOneWellFormedRangeAndRefusesEverythingElse) {
  TempDir dir;
  std::string hundred;
  // The byte at offset i is the letter i % 26, so a body shows which offsets it came from: 26-28
  // wraps round to "abc".
  for (int i = 0; i < 100; ++i) hundred.push_back(static_cast<char>('a' + i % 26));
  write_file(dir / "clip.mp4", hundred);
  Server server;
  auto address = server.register_file(dir / "clip.mp4");
  ASSERT_TRUE(address) << address.error();

  // An end past the file is cut to its last byte, and a suffix longer than the file gives the
  // whole file, still as 206. "bytes=-30" of 100 bytes starts at 70. Malformed, multiple or
  // out-of-reach ranges get 416 with the total size, where ignoring the header would have answered
  // 200.
  struct Case {
    const char* range;  // nullptr: no header
    int status;
    std::size_t length;
    const char* content_range;
  } cases[] = {
      {nullptr, 200, 100, ""},
      {"bytes=0-9", 206, 10, "bytes 0-9/100"},
      {"bytes=90-", 206, 10, "bytes 90-99/100"},
      {"bytes=90-200", 206, 10, "bytes 90-99/100"},
      {"bytes=-30", 206, 30, "bytes 70-99/100"},
      {"bytes=-300", 206, 100, "bytes 0-99/100"},
      {"bytes=5", 416, 0, "bytes */100"},
      {"bytes=0-1,5-9", 416, 0, "bytes */100"},
      {"bytes=0-1, 5-9", 416, 0, "bytes */100"},
      {"bytes=9-5", 416, 0, "bytes */100"},
      {"bytes=x-5", 416, 0, "bytes */100"},
      {"bytes=-0", 416, 0, "bytes */100"},
      {"bytes=-", 416, 0, "bytes */100"},
      {"bytes=100-", 416, 0, "bytes */100"},
      {"items=0-9", 416, 0, "bytes */100"},
  };
  for (const auto& c : cases) {
    httplib::Headers headers;
    if (c.range) headers.emplace("Range", c.range);
    Reply reply = get(*address, headers);
    const char* label = c.range ? c.range : "(none)";
    EXPECT_EQ(reply.status, c.status) << label;
    EXPECT_EQ(reply.body.size(), c.length) << label;
    EXPECT_EQ(reply.content_range, c.content_range) << label;
  }
  EXPECT_EQ(get(*address, {{"Range", "bytes=26-28"}}).body, "abc");
}

// Calls the parser directly with a size of 0. No header still means the whole, empty file, but
// "bytes=0-" asks for a first byte that does not exist, and a suffix has nothing to select.
TEST(MediaServer, RangesOfAnEmptyFileAreUnsatisfiable) {
  EXPECT_EQ(parse_media_range("", 0).outcome, schemes::RangeOutcome::kWhole);
  EXPECT_EQ(parse_media_range("bytes=0-", 0).outcome, schemes::RangeOutcome::kUnsatisfiable);
  EXPECT_EQ(parse_media_range("bytes=-5", 0).outcome, schemes::RangeOutcome::kUnsatisfiable);
}

}  // namespace
}  // namespace nobra::media_server
