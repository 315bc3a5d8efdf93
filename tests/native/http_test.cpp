/*
 * Checks the text helpers of the HTTP code and then its client. The helpers for status lines,
 * lossy UTF-8, header values and redaction are compared with fixed inputs and results. The client
 * talks to a raw peer that keeps the request heads it receives, so they can be compared as sent,
 * and to a local TLS server. Refusals are checked on both sides: the client reports an error and
 * the server has seen no request.
 */
#include "src/http/http.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "support/raw_http_peer.h"
#include "support/temp_dir.h"

extern char** environ;

namespace nobra::http {
namespace {

// Leaves method and body at their defaults; the TLS test starts from this and then sets both.
Request get(std::string url, std::vector<Header> headers = {}) {
  Request request;
  request.url = std::move(url);
  request.headers = std::move(headers);
  return request;
}

// A code without a known reason phrase, such as 299 or 599, still gives a full line with a
// placeholder.
TEST(HttpText, StatusLines) {
  const std::pair<long, const char*> cases[] = {
      {200, "200 OK"},
      {204, "204 No Content"},
      {403, "403 Forbidden"},
      {409, "409 Conflict"},
      {413, "413 Payload Too Large"},
      {503, "503 Service Unavailable"},
      {599, "599 <unknown status code>"},
      {299, "299 <unknown status code>"},
      {999, "999 <unknown status code>"},
  };
  for (const auto& [status, text] : cases) EXPECT_EQ(status_line(status), text) << status;
}

// The number of replacements depends on how far a sequence was valid. E2 82 is a proper start of a
// three-byte character and gives one; C0 can never start a character and A0 may not follow ED, so
// there each byte gives its own. The input with a zero byte is built with its length, 8, as the
// literal alone would end at the zero.
TEST(HttpText, Utf8LossyReplacesEachInvalidSequenceOnce) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain <Error/>", "plain <Error/>"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xB7"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      // A truncated sequence is one replacement, then the next character survives.
      {"\xE2\x82"
       "A",
       "\xEF\xBF\xBD"
       "A"},
      {"\xF0\x9F\x93", "\xEF\xBF\xBD"},
      // Overlong forms and surrogates: every byte is replaced.
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("nul\0kept", 8), std::string("nul\0kept", 8)},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(utf8_lossy(input), expected) << input;
}

// Tab, space and printable ASCII pass, and so does an empty value. Other control bytes, DEL and
// bytes outside ASCII do not.
TEST(HttpText, PlainHeaderValues) {
  EXPECT_TRUE(is_plain_header_value("\"9b2cf535f27731c974343645a3985328\""));
  EXPECT_TRUE(is_plain_header_value("a\tb ~"));
  EXPECT_TRUE(is_plain_header_value(""));
  EXPECT_FALSE(is_plain_header_value("caf\xC3\xA9"));
  EXPECT_FALSE(is_plain_header_value("a\x7F"));
  EXPECT_FALSE(is_plain_header_value("a\x01"));
}

TEST(HttpText, QueryNeverSurvivesRedaction) {
  const std::string url =
      "https://storage.example/b/k.jpg?X-Credential=AKIAEXAMPLE%2F20240101%2Fauto&X-Expires=3600"
      "&X-Signature=0123456789abcdef0123#frag";
  EXPECT_EQ(without_query(url), "https://storage.example/b/k.jpg");
  EXPECT_EQ(without_query("http://h/p#x"), "http://h/p");
  EXPECT_EQ(url_query(url),
            "X-Credential=AKIAEXAMPLE%2F20240101%2Fauto&X-Expires=3600"
            "&X-Signature=0123456789abcdef0123");
  // A server may echo a query value in decoded form: `%2F` in the URL is `/` here and is redacted
  // all the same. The 3600 of X-Expires stays readable.
  const std::string echoed =
      "<SignatureProvided>0123456789abcdef0123</SignatureProvided>"
      "<Credential>AKIAEXAMPLE/20240101/auto</Credential><Expires>3600</Expires>";
  EXPECT_EQ(redact_query(echoed, url),
            "<SignatureProvided>[redacted]</SignatureProvided>"
            "<Credential>[redacted]</Credential><Expires>3600</Expires>");
  // Where the text holds the URL itself, one marker replaces the whole query, while the path and
  // the fragment stay.
  EXPECT_EQ(redact_query("failed: " + url, url),
            "failed: https://storage.example/b/k.jpg?[redacted]#frag");
  EXPECT_EQ(redact_query("nothing to hide", "http://h/p"), "nothing to hide");
}

// Requests go out as given: headers in order, no 100-continue round trip, the method named.
TEST(HttpClient, SendsHeadersInOrderWithoutExpect) {
  // Reads the whole body before answering and never sends `100 Continue`. The reply mixes the case
  // of its header names and pads a value with spaces for the lookups below.
  testing::RawHttpPeer peer([](testing::RawConnection& c) {
    while (auto head = c.read_head()) {
      c.read_bytes(std::stoul(testing::RawConnection::header(*head, "Content-Length")));
      c.write("HTTP/1.1 204 No Content\r\nX-One: a\r\nx-two:  spaced value \r\n\r\n");
    }
  });
  const std::string body(2 << 20, 'x');  // large enough for curl to want 100-continue
  // The request holds only a pointer to the body, so `source` has to live until send() returns.
  MemoryBody source(body);
  Request request;
  request.method = "PATCH";
  request.url = peer.base() + "/r";
  request.headers = {{"B-First", "1"}, {"A-Second", "2"}, {"Content-Type", "a/b"}};
  request.body = &source;
  Client client;
  auto answer = client.send(request);
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer->status, 204);
  // Header names are found whatever their case, and the value comes without the spaces around it.
  EXPECT_EQ(answer->header("x-one"), "a");
  EXPECT_EQ(answer->header("X-TWO"), "spaced value");
  EXPECT_EQ(answer->header("X-Three"), std::nullopt);

  ASSERT_EQ(peer.heads().size(), 1u);
  const std::string head = peer.heads()[0];
  EXPECT_EQ(head.rfind("PATCH /r HTTP/1.1\r\n", 0), 0u) << head;
  std::vector<std::string> names;
  for (auto& name : testing::RawConnection::header_names(head)) {
    // Host and Accept were not given by the test and are left out. An `Expect` header would stay
    // in the list and fail the comparison. Content-Length was not given either, but is expected
    // after the given headers.
    if (name != "Host" && name != "Accept") names.push_back(name);
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"B-First", "A-Second", "Content-Type", "Content-Length"}));
}

// A line break inside a header value would begin a header of its own, here `X-Evil`. Such
// requests, like those with other schemes or none, have to fail before a head is sent, so the
// peer's list stays empty.
TEST(HttpClient, RefusesWhatCouldSmuggleOrMisdirect) {
  testing::RawHttpPeer peer([](testing::RawConnection& c) { c.read_head(); });
  const std::pair<Request, const char*> cases[] = {
      {get("ftp://127.0.0.1/x?sig=1"), "unsupported URL"},
      {get("file:///etc/passwd"), "unsupported URL"},
      {get("127.0.0.1/no-scheme"), "unsupported URL"},
      {get(peer.base() + "/x", {{"Content-Type", "a/b\r\nX-Evil: 1"}}),
       "invalid value for header 'Content-Type'"},
      {get(peer.base() + "/x", {{"Bad Name", "v"}}), "invalid header name"},
  };
  Client client;
  for (auto [request, expected] : cases) {
    auto answer = client.send(request);
    ASSERT_FALSE(answer.ok()) << request.url;
    EXPECT_NE(answer.error().find(expected), std::string::npos) << answer.error();
  }
  EXPECT_TRUE(peer.heads().empty());
}

// The usual proxy variables apply to every request.
TEST(HttpClient, HonoursProxyVariables) {
  testing::RawHttpPeer proxy([](testing::RawConnection& c) {
    if (c.read_head()) c.write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
  });
  // `no_proxy` could exempt the loopback address and so bypass the proxy, hence it is removed for
  // the request. Its value is copied first, as the pointer may not survive the changes to the
  // environment.
  const char* saved_no_proxy = std::getenv("no_proxy");
  const std::string kept_no_proxy = saved_no_proxy ? saved_no_proxy : "";
  ::unsetenv("no_proxy");
  ::setenv("http_proxy", proxy.base().c_str(), 1);
  // A loopback address nothing listens on: reached only through the proxy.
  Request request = get("http://127.0.0.2:9/object?X-Signature=abc");
  Client client;
  auto answer = client.send(request);
  ::unsetenv("http_proxy");
  // Restored ahead of the assertions, because a failed ASSERT returns at once and would leave the
  // changed environment to later tests.
  if (saved_no_proxy) ::setenv("no_proxy", kept_no_proxy.c_str(), 1);

  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(answer->status, 200);
  ASSERT_EQ(proxy.heads().size(), 1u);
  // A request sent through an HTTP proxy names the full URL in its first line, where a direct one
  // has only path and query.
  EXPECT_EQ(proxy.heads()[0].rfind("GET http://127.0.0.2:9/object?X-Signature=abc ", 0), 0u);
}

// TLS is verified: a certificate the system does not trust ends the request before it is sent.
TEST(HttpClient, RefusesAnUntrustedCertificate) {
  testing::TempDir dir;
  const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
  std::vector<std::string> args = {
      "openssl", "req",   "-x509",         "-newkey", "rsa:2048",
      "-nodes",  "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
      "-days",   "1",     "-keyout",       key,       "-out",
      cert};
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, so `args` must not change before the spawn. The
  // null after the loop ends the list.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, "openssl", &quiet, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  // The key and certificate are complete only once openssl has exited, and the server reads them
  // next.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  httplib::SSLServer server(cert.c_str(), key.c_str());
  int requests = 0;
  server.Put("/x", [&](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.status = 200;
  });
  // Binding here, before the thread starts, makes the port chosen by the system known in time for
  // the URL.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  const std::string secret(100, 's');
  MemoryBody body(secret);
  Request request = get("https://127.0.0.1:" + std::to_string(port) + "/x?X-Signature=abc");
  request.method = "PUT";
  request.body = &body;
  Client client;
  auto answer = client.send(request);
  // Stopped and joined before the first ASSERT: an early return that destroyed a joinable
  // std::thread would end the whole test program.
  server.stop();
  listener.join();

  ASSERT_FALSE(answer.ok());
  EXPECT_NE(answer.error().find("certificate"), std::string::npos) << answer.error();
  EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace nobra::http
