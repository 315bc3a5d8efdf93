/*
 * Sends files with upload_file and upload_file_part to storage servers run by the test, then
 * compares the request that arrived, the progress events, the result and the diagnostics on
 * stderr. A problem with the local file makes the call itself fail, so result.ok() is false.
 * Trouble with the request or a refusal by the storage comes back inside an ok result, with
 * success false, an error text and a code. Whole files report progress by 4096-byte chunks, parts
 * with a single event. Faults and shortened time limits have to be set before the upload they are
 * meant for.
 */
#include "src/stream_upload.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/raw_http_peer.h"
#include "support/upload_fixture.h"

namespace nobra::stream_upload {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::StorageServer;

// Twelve characters long, which is the 12 added to its position where a test swaps the signature
// behind it.
constexpr const char* kSecret = "X-Signature=";

// Captures stderr for the whole process, so calls must not be nested. A failed ASSERT inside the
// action leaves just the lambda, and the capture still ends normally.
std::string captured_stderr_of(const std::function<void()>& action) {
  ::testing::internal::CaptureStderr();
  action();
  return ::testing::internal::GetCapturedStderr();
}

// Makes the storage answer with this status and body, even for an address it would otherwise
// refuse with its own document.
StorageServer::Faults answering(int status, std::string body) {
  return StorageServer::make_faults([&](auto& f) {
    f.status = status;
    f.status_body = body;
  });
}

// Keeps the peer's socket from soaking up megabytes, so a stop in reading shows at the sender.
StorageServer::Options small_receive_buffer() {
  return StorageServer::make_options([](auto& o) { o.receive_buffer = 64 << 10; });
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class WholeFileUpload : public testing::UploadFixture {};

TEST_F(WholeFileUpload, StreamsTheFileAsOnePutInChunksOf4096) {
  const std::string bytes = testing::patterned_bytes(10'000);
  testing::write_file(path("a.jpg"), bytes);
  const std::string url = storage_.presign_put("g/a.jpg");

  std::string log;
  // A starting value that is an error, so the check below can't pass unless the call really
  // assigned a result.
  Result<UploadResult> result = make_error("not run");
  log = captured_stderr_of(
      [&] { result = upload_file(app_, url, path("a.jpg"), "f1", "image/jpeg"); });

  ASSERT_TRUE(result.ok()) << result.error();
  // Compared as text, which fixes the key order, the explicit null error and the absence of
  // error_code on success.
  EXPECT_EQ(Json(*result).dump(), R"({"file_id":"f1","success":true,"error":null})");
  auto stored = storage_.object("g/a.jpg");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->body, bytes);
  EXPECT_EQ(stored->header("Content-Type"), "image/jpeg");
  EXPECT_EQ(stored->header("Content-Length"), "10000");
  // The size is known from the file, so the body goes out with a Content-Length and not in chunked
  // encoding.
  EXPECT_FALSE(stored->has_header("Transfer-Encoding"));
  EXPECT_FALSE(stored->has_header("Expect"));
  // 10,000 bytes are two full chunks and a rest of 1808, hence events at 4096, 8192 and 10,000.
  // Each event carries the running total, not the size of its chunk.
  EXPECT_EQ(progress(), (std::vector<UploadProgress>{
                            {"f1", 4096, 10000}, {"f1", 8192, 10000}, {"f1", 10000, 10000}}));
  EXPECT_EQ(Json(progress()[0]).dump(),
            R"({"file_id":"f1","bytes_sent":4096,"total_bytes":10000})");
  // The whole log is compared, so an extra line, or the signed URL appearing in it, would fail
  // here.
  EXPECT_EQ(log, "[upload_file] file_path=" + path("a.jpg") +
                     ", file_id=f1, content_type=image/jpeg\n[upload_file] Upload SUCCESS for '" +
                     path("a.jpg") + "'\n");
}

TEST_F(WholeFileUpload, EmptyFileIsAnEmptyPutWithoutEvents) {
  testing::write_file(path("empty.bin"), "");
  // With no bytes there is no chunk to report. An empty part behaves differently and still sends
  // one event.
  auto result = upload_file(app_, storage_.presign_put("empty"), path("empty.bin"), "e", "a/b");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_TRUE(result->success);
  ASSERT_TRUE(storage_.object("empty"));
  EXPECT_EQ(storage_.object("empty")->header("Content-Length"), "0");
  EXPECT_TRUE(progress().empty());
}

// Refusals come back inside the result with the storage's body exactly as sent, so the page can
// find the storage's error code in it.
TEST_F(WholeFileUpload, RefusalsCarryTheStatusAndTheWholeBody) {
  testing::write_file(path("a.jpg"), "bytes");
  const std::string expired_url = storage_.presign_put("x", 60);
  // Moves the storage's own clock 61 s on, one second past the 60 s the address was valid. The
  // expected document therefore names an expiry of now - 1.
  storage_.set_now(storage_.now() + 61);
  const std::string expired_doc = StorageServer::error_document(
      "AccessDenied", "Request has expired",
      "<Expires>" + std::to_string(storage_.now() - 1) + "</Expires><ServerTime>" +
          std::to_string(storage_.now()) + "</ServerTime>");
  // Signed after the clock has moved, so this address is still in time and fails for its signature
  // alone.
  std::string tampered_url = storage_.presign_put("x");
  const std::string wrong_signature(64, 'f');
  // Overwrites the 64 characters right after "X-Signature=" and leaves the rest of the URL as
  // signed.
  tampered_url.replace(tampered_url.find(kSecret) + 12, 64, wrong_signature);
  const std::string mismatch_doc = StorageServer::error_document(
      "SignatureDoesNotMatch",
      "The request signature we calculated does not match the signature you provided.",
      "<SignatureProvided>" + wrong_signature + "</SignatureProvided>");

  struct Case {
    std::string url;
    StorageServer::Faults faults;
    std::string error;
    std::string code;
  };
  // The rows with a set answer reuse the expired address, and the set status wins over the expiry.
  // Status 599 has no standard reason phrase and gets a fixed text. The byte 0xFF is not valid
  // UTF-8 and turns into U+FFFD, written EF BF BD, so the error can still be put into JSON.
  const Case cases[] = {
      {expired_url, {}, "HTTP 403 Forbidden: " + expired_doc, "url_refused"},
      {tampered_url, {}, "HTTP 403 Forbidden: " + mismatch_doc, "url_refused"},
      {expired_url, answering(503, "<Error>SlowDown</Error>"),
       "HTTP 503 Service Unavailable: <Error>SlowDown</Error>", "http_status"},
      {expired_url, answering(599, "odd"), "HTTP 599 <unknown status code>: odd", "http_status"},
      {expired_url, answering(500, "bad \xFF byte"),
       "HTTP 500 Internal Server Error: bad \xEF\xBF\xBD byte", "http_status"},
  };
  for (const Case& c : cases) {
    storage_.set_faults(c.faults);
    Result<UploadResult> result = make_error("not run");
    std::string log = captured_stderr_of(
        [&] { result = upload_file(app_, c.url, path("a.jpg"), "f", "image/jpeg"); });
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_FALSE(result->success);
    EXPECT_EQ(result->error, c.error);
    EXPECT_EQ(result->error_code, c.code);
    EXPECT_EQ(Json(*result)["error_code"], c.code);
    // The diagnostic repeats status and body, except a signature the storage echoes back.
    std::string logged = c.error.substr(5);
    // Turns the result's text into the log's form: "HTTP 403 Forbidden: body" has lost its first
    // five characters and becomes "403 Forbidden - body". Just the first ": " is replaced, as the
    // body may contain more of them.
    logged.replace(logged.find(": "), 2, " - ");
    if (c.url == tampered_url) {
      // The redaction applies to the log alone; the result compared above still holds the
      // storage's body with the signature in it.
      logged.replace(logged.find(wrong_signature), 64, "[redacted]");
      EXPECT_EQ(log.find(wrong_signature), std::string::npos);
    }
    EXPECT_NE(
        log.find("[upload_file] Upload FAILED for '" + path("a.jpg") + "': HTTP " + logged + "\n"),
        std::string::npos)
        << log;
  }
}

// Only a refusal of the signed address itself is worth a freshly signed one.
TEST(StorageRefusal, TellsARefusedAddressFromOtherRefusals) {
  // Status and body decide together. A 500 that mentions "expired" doesn't count, and neither does
  // a 403 with a bare AccessDenied, while a 400 or 403 whose body speaks of expiry or a bad
  // signature does.
  const struct {
    long status;
    const char* body;
    bool refused;
  } cases[] = {
      {403, "<Code>ExpiredRequest</Code>", true},
      {400, "Request has expired", true},
      {400, "AccessDenied: URL expired", true},
      {403, "link expired", true},
      {403, "<Code>SignatureDoesNotMatch</Code>", true},
      {400, "<Code>AuthorizationQueryParametersError</Code>", true},
      {400, "<Code>ExpiredToken</Code>", true},
      {403, "<Code>AccessDenied</Code>", false},
      {500, "the disk expired", false},
      {500, "boom", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refuses_signed_address(c.status, c.body), c.refused) << c.status << " " << c.body;
  }
}

// The file is opened before any request is made, so a missing one leaves the storage without a
// request and the page without events. The log holds just the opening line, as the caller gets the
// error itself.
TEST_F(WholeFileUpload, LocalFileProblemsRejectTheCall) {
  std::string log = captured_stderr_of([&] {
    auto result = upload_file(app_, storage_.presign_put("x"), path("missing.jpg"), "f", "a/b");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(),
              "Failed to open file '" + path("missing.jpg") + "': No such file or directory");
  });
  EXPECT_EQ(log,
            "[upload_file] file_path=" + path("missing.jpg") + ", file_id=f, content_type=a/b\n");
  EXPECT_TRUE(storage_.requests().empty());
  EXPECT_TRUE(progress().empty());
}

// Both sizes are whole multiples of 4096 (768 and 256 chunks), so each event must be exactly 4096
// above the previous one for the same file. The events of the two threads may interleave freely,
// which is why the last value is kept per file id.
TEST_F(WholeFileUpload, ConcurrentUploadsReportTheirOwnTotals) {
  testing::write_file(path("big.bin"), testing::patterned_bytes(3 << 20, 1));
  testing::write_file(path("small.bin"), testing::patterned_bytes(1 << 20, 2));
  std::thread big([&] {
    auto r = upload_file(app_, storage_.presign_put("big"), path("big.bin"), "big", "a/b");
    EXPECT_TRUE(r.ok() && r->success);
  });
  auto r = upload_file(app_, storage_.presign_put("small"), path("small.bin"), "small", "a/b");
  // Joined before the ASSERT, which returns from the test on failure; destroying a thread that is
  // still joinable would end the process.
  big.join();
  ASSERT_TRUE(r.ok() && r->success);

  std::map<std::string, std::uint64_t> last;
  std::map<std::string, std::uint64_t> totals = {{"big", 3 << 20}, {"small", 1 << 20}};
  for (const UploadProgress& p : progress()) {
    ASSERT_TRUE(totals.count(p.file_id));
    EXPECT_EQ(p.total_bytes, totals[p.file_id]);
    // A file id not seen yet starts at 0 in the map, so the first event has to say 4096.
    EXPECT_EQ(p.bytes_sent, last[p.file_id] + 4096);
    last[p.file_id] = p.bytes_sent;
  }
  EXPECT_EQ(last, totals);
}

TEST_F(WholeFileUpload, ConsecutiveUploadsReuseTheConnection) {
  // A server of its own, with keep_alive switched on, as connection reuse is what this test is
  // about.
  StorageServer storage(StorageServer::make_options([](auto& o) { o.keep_alive = true; }));
  testing::write_file(path("a.bin"), "one");
  for (const char* key : {"k1", "k2", "k3"}) {
    auto r = upload_file(app_, storage.presign_put(key), path("a.bin"), key, "a/b");
    ASSERT_TRUE(r.ok() && r->success);
  }
  auto requests = storage.requests();
  ASSERT_EQ(requests.size(), 3u);
  // The remote port is the sender's side of the connection; the same port in all three requests
  // means that no new connection was opened.
  EXPECT_EQ(requests[0].remote_port, requests[1].remote_port);
  EXPECT_EQ(requests[1].remote_port, requests[2].remote_port);
}

TEST_F(WholeFileUpload, FollowsARedirectAndSendsTheBodyAgain) {
  const std::string bytes = testing::patterned_bytes(20'000);
  testing::write_file(path("a.bin"), bytes);
  std::string url = storage_.presign_put("moved.bin");
  // "/bucket/" is eight characters long. The changed path makes the storage redirect, and the
  // object must still arrive under its own key.
  url.replace(url.find("/bucket/"), 8, "/moved/");
  auto r = upload_file(app_, url, path("a.bin"), "m", "a/b");
  ASSERT_TRUE(r.ok() && r->success) << (r.ok() ? *r->error : r.error());
  ASSERT_TRUE(storage_.object("moved.bin"));
  EXPECT_EQ(storage_.object("moved.bin")->body, bytes);
  // The body goes out again after the redirect, yet the last event says 20,000 of 20,000: the two
  // sendings are not added up.
  EXPECT_EQ(progress().back(), (UploadProgress{"m", 20'000, 20'000}));
}

// The part tests share the 10,000-byte big.raw; bytes_ keeps its content, so an expected part can
// be cut out with substr.
class PartUpload : public testing::UploadFixture {
 protected:
  void SetUp() override {
    // gtest calls just the most derived SetUp, so the base fixture has to be set up from here, and
    // first.
    UploadFixture::SetUp();
    bytes_ = testing::patterned_bytes(10'000);
    testing::write_file(path("big.raw"), bytes_);
  }
  std::string bytes_;
};

// The range covers bytes 4096 to 7095. The single event gives the length of the part, 3000, as its
// total and not the size of the file.
TEST_F(PartUpload, SendsExactlyTheRangeWithOneEvent) {
  auto result = upload_file_part(app_, storage_.presign_part("big.raw", 2), path("big.raw"), "p2",
                                 4096, 3000, "application/octet-stream");
  ASSERT_TRUE(result.ok()) << result.error();
  const std::string part = bytes_.substr(4096, 3000);
  // The storage derives its ETag from the bytes it received, so a matching tag also confirms that
  // the right range arrived.
  const std::string etag = StorageServer::etag_of(testing::fnv1a(part));
  EXPECT_EQ(Json(*result).dump(),
            R"({"file_id":"p2","success":true,"etag":")" + etag + R"(","error":null})");
  auto puts = storage_.requests("PUT");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].body, part);
  EXPECT_EQ(puts[0].header("Content-Length"), "3000");
  EXPECT_EQ(puts[0].header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(progress(), (std::vector<UploadProgress>{{"p2", 3000, 3000}}));
}

TEST_F(PartUpload, ZeroLengthSendsAnEmptyPutAndStillOneEvent) {
  auto result = upload_file_part(app_, storage_.presign_part("big.raw", 1), path("big.raw"), "z",
                                 500, 0, "application/octet-stream");
  ASSERT_TRUE(result.ok() && result->success);
  auto puts = storage_.requests("PUT");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].header("Content-Length"), "0");
  // An empty part reports 0 of 0, unlike an empty whole file, which reports nothing.
  EXPECT_EQ(progress(), (std::vector<UploadProgress>{{"z", 0, 0}}));
}

TEST_F(PartUpload, EtagsLoseTheirQuotesAndOnlyPlainOnesCount) {
  const std::string etag = StorageServer::etag_of(testing::fnv1a(bytes_.substr(0, 100)));
  // A missing or non-ASCII ETag doesn't make the upload fail: success stays true, no error is set,
  // and etag is left empty for the caller to notice.
  const std::pair<StorageServer::EtagStyle, std::optional<std::string>> cases[] = {
      {StorageServer::EtagStyle::kQuoted, etag},
      {StorageServer::EtagStyle::kBare, etag},
      {StorageServer::EtagStyle::kNonAscii, std::nullopt},
      {StorageServer::EtagStyle::kAbsent, std::nullopt},
  };
  for (const auto& [style, expected] : cases) {
    storage_.set_etag_style(style);
    auto result = upload_file_part(app_, storage_.presign_part("big.raw", 1), path("big.raw"), "p",
                                   0, 100, "application/octet-stream");
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->etag, expected) << static_cast<int>(style);
    EXPECT_EQ(result->error, std::nullopt);
  }
}

TEST_F(PartUpload, LocalFileProblemsRejectBeforeAnythingIsSent) {
  const std::string url = storage_.presign_part("big.raw", 1);
  const std::string file = path("big.raw");
  struct Case {
    std::string path;
    std::uint64_t offset, length;
    std::string error;
  };
  // Bytes 9000 to 10,999 run past the 10,000 in the file. An offset of 20,000 can be sought but
  // yields nothing to read, so it ends as an early eof too, and so does a length of 1 << 40. An
  // offset of 1 << 63 doesn't fit a signed 64-bit file position, so the seek itself fails.
  const Case cases[] = {
      {file, 9000, 2000, "Failed to read part from '" + file + "': early eof"},
      {file, 20'000, 1, "Failed to read part from '" + file + "': early eof"},
      {file, 0, std::uint64_t{1} << 40, "Failed to read part from '" + file + "': early eof"},
      {file, std::uint64_t{1} << 63, 1, "Failed to seek in '" + file + "': Invalid argument"},
      {path("none"), 0, 1, "Failed to open file '" + path("none") + "': No such file or directory"},
  };
  for (const Case& c : cases) {
    auto result = upload_file_part(app_, url, c.path, "p", c.offset, c.length, "a/b");
    ASSERT_FALSE(result.ok()) << c.offset;
    EXPECT_EQ(result.error(), c.error);
  }
  // Checked once after the loop, so it covers all the rows: the bytes of a part are read before
  // anything is sent.
  EXPECT_TRUE(storage_.requests().empty());
  EXPECT_TRUE(progress().empty());
}

TEST_F(PartUpload, RefusedPartHasNoEtagAndTheWholeBody) {
  storage_.set_faults(answering(403, StorageServer::error_document("A", "b")));
  auto result = upload_file_part(app_, storage_.presign_part("big.raw", 1), path("big.raw"), "p", 0,
                                 10, "a/b");
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result->success);
  EXPECT_EQ(result->etag, std::nullopt);
  EXPECT_EQ(result->error, "HTTP 403 Forbidden: " + StorageServer::error_document("A", "b"));
  // The body names neither an expiry nor a signature, so this 403 is an ordinary refusal and not
  // url_refused.
  EXPECT_EQ(result->error_code, "http_status");
}

TEST_F(PartUpload, NoEventWhenTheRequestNeverWentOut) {
  // Nothing listens on the closed port, so the connection is refused and the part's one event must
  // not appear.
  const std::string url =
      "http://127.0.0.1:" + std::to_string(closed_port()) + "/b/k?X-Signature=s";
  auto result = upload_file_part(app_, url, path("big.raw"), "p", 0, 10, "a/b");
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result->success);
  // rfind with position 0 asks whether the text starts with the prefix; what follows it depends on
  // the transport.
  EXPECT_EQ(result->error->rfind("Request failed: ", 0), 0u) << *result->error;
  EXPECT_TRUE(progress().empty());
}

// Time limits: a slow but moving transfer finishes; a stalled one or a missing answer fails
// within the limit; either way the events up to then have been sent.
class UploadTimeLimits : public testing::UploadFixture {};

TEST_F(UploadTimeLimits, SlowLinkLongerThanTheAnswerLimitStillSucceeds) {
  StorageServer slow(small_receive_buffer());
  // At 4 MiB per second the 12 MiB take about 3 s, longer than both limits set below. The upload
  // can succeed only if the limits don't run from its start.
  slow.set_faults(StorageServer::make_faults([](auto& f) { f.read_bytes_per_second = 4 << 20; }));
  shorten_timeouts(milliseconds(2000), milliseconds(1500));
  testing::write_sparse_file(path("slow.bin"), 12 << 20);
  const auto start = std::chrono::steady_clock::now();
  auto r = upload_file(app_, slow.presign_put("slow"), path("slow.bin"), "s", "a/b");
  ASSERT_TRUE(r.ok());
  // The message is evaluated just on failure, when an error is present; on success there is none
  // to dereference.
  EXPECT_TRUE(r->success) << *r->error;
  EXPECT_GT(seconds_since(start), 2.0);  // sending alone outlasted the answer limit
  ASSERT_TRUE(slow.object("slow"));
  EXPECT_EQ(slow.object("slow")->body_fingerprint,
            testing::file_fingerprint(path("slow.bin"), 0, 12 << 20));
}

TEST_F(UploadTimeLimits, StallAndLateAnswerFailWithoutTheUrl) {
  StorageServer peer(small_receive_buffer());
  shorten_timeouts(milliseconds(1000), milliseconds(1000));
  testing::write_sparse_file(path("big.bin"), 16 << 20);
  testing::write_file(path("small.bin"), "small");
  struct Case {
    StorageServer::Faults faults;
    std::string file;
    std::string error;
    bool partial_progress;
  };
  // The first peer stops reading after 1 MiB of a 16 MiB file, the second takes the whole small
  // file but holds back its answer. Both would wait 30 s, far longer than the 1 s limits, and the
  // error text tells the two situations apart.
  const Case cases[] = {
      {StorageServer::make_faults([](auto& f) {
         f.stall_after_bytes = 1 << 20;
         f.stall_for = seconds(30);
       }),
       "big.bin", "Request failed: the upload stalled: nothing was sent for 1 s", true},
      {StorageServer::make_faults([](auto& f) { f.delay_before_answer = seconds(30); }),
       "small.bin", "Request failed: no answer within 1 s after the request was sent", false},
  };
  for (const Case& c : cases) {
    peer.set_faults(c.faults);
    // A fresh handle for each row, so that events of the row before don't count in the checks
    // below.
    testing::FakeAppHandle app;
    const auto start = std::chrono::steady_clock::now();
    std::string log = captured_stderr_of([&] {
      auto r = upload_file(app, peer.presign_put("k"), path(c.file), "f", "a/b");
      ASSERT_TRUE(r.ok());
      EXPECT_EQ(r->error, c.error);
      EXPECT_EQ(r->error_code, "timed_out");
      // The part spans the whole file, 16 MiB or the five bytes of "small", so it meets the same
      // fault as the whole upload.
      auto p = upload_file_part(app, peer.presign_part("k", 1), path(c.file), "p", 0,
                                c.file == "big.bin" ? 16 << 20 : 5, "a/b");
      ASSERT_TRUE(p.ok());
      EXPECT_EQ(p->error, c.error);
      EXPECT_EQ(p->error_code, "timed_out");
    });
    // Two uploads with a limit of 1 s each; waiting for the peer would have taken at least 30 s.
    EXPECT_LT(seconds_since(start), 10.0);
    EXPECT_EQ(log.find(kSecret), std::string::npos) << log;
    // "Request failed: " is 16 characters long; the log has its own opening and repeats just the
    // reason after it.
    EXPECT_NE(log.find("Request ERROR for '" + path(c.file) + "': " + c.error.substr(16)),
              std::string::npos)
        << log;
    // The events up to the failure were sent; a stalled file never reached its size.
    std::map<std::string, std::uint64_t> last;
    for (const UploadProgress& p : progress_of(app)) last[p.file_id] = p.bytes_sent;
    // One entry for "f" and one for "p": a request that went out reports progress even though it
    // fails later.
    EXPECT_EQ(last.size(), 2u);
    if (c.partial_progress) {
      EXPECT_GT(last["f"], 0u);
      EXPECT_LT(last["f"], std::uint64_t{16} << 20);
    }
  }
}

// Whatever goes wrong on the way, neither the result nor the diagnostics repeat the signed
// query of the URL.
TEST_F(UploadTimeLimits, TransportFailuresNeverQuoteTheQuery) {
  // Resets the connection after the head and 1000 bytes, with most of the 200,000-byte body still
  // unread.
  testing::RawHttpPeer dropping([](testing::RawConnection& c) {
    if (c.read_head()) {
      c.read_bytes(1000);
      c.reset();
    }
  });
  testing::RawHttpPeer closing([](testing::RawConnection& c) { c.read_head(); });
  testing::write_file(path("a.bin"), testing::patterned_bytes(200'000));
  const std::string query = "?X-Expires=1700003600&X-Signature=9f86d081884c7d659a2feaa0c55ad015";
  // In order: a refused connection, a reset, a peer that reads just the head, a scheme other than
  // HTTP, no scheme, a port above 65535 and an unclosed IPv6 bracket. The malformed ones also come
  // back as a failed result and not as an error of the call.
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(closed_port()) + "/b/k" + query,
      dropping.base() + "/b/k" + query,
      closing.base() + "/b/k" + query,
      "ftp://127.0.0.1/b/k" + query,
      "storage.example/b/k" + query,
      "http://127.0.0.1:99999/b/k" + query,
      "http://[::1/b/k" + query,
  };
  for (const std::string& url : urls) {
    std::string log = captured_stderr_of([&] {
      auto whole = upload_file(app_, url, path("a.bin"), "f", "a/b");
      ASSERT_TRUE(whole.ok());
      ASSERT_FALSE(whole->success);
      EXPECT_EQ(whole->error->rfind("Request failed: ", 0), 0u) << *whole->error;
      // The first six digits of the signature are enough to find it, even where a message quotes
      // the URL cut short.
      EXPECT_EQ(whole->error->find("9f86d0"), std::string::npos) << *whole->error;
      EXPECT_EQ(whole->error->find("X-Expires"), std::string::npos) << *whole->error;
      auto part = upload_file_part(app_, url, path("a.bin"), "p", 0, 150'000, "a/b");
      ASSERT_TRUE(part.ok());
      EXPECT_EQ(part->error->rfind("Request failed: ", 0), 0u) << *part->error;
      EXPECT_EQ(part->error->find("9f86d0"), std::string::npos) << *part->error;
    });
    EXPECT_EQ(log.find("9f86d0"), std::string::npos) << log;
  }
}

// A line break inside the value would start a second header in the request. The value is refused
// before anything is sent, and the failure is reported inside the result like a transport failure.
TEST_F(UploadTimeLimits, ContentTypeCannotAddHeaders) {
  testing::write_file(path("a.bin"), "x");
  auto r = upload_file(app_, storage_.presign_put("k"), path("a.bin"), "f",
                       "image/jpeg\r\nX-Amz-Acl: public-read");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->error, "Request failed: invalid value for header 'Content-Type'");
  EXPECT_TRUE(storage_.requests().empty());
}

}  // namespace
}  // namespace nobra::stream_upload
