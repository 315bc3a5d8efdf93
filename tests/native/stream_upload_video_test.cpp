/*
 * Drives upload_video_tus and upload_video_simple against a storage server that records requests
 * and can be given faults, then compares the returned result, the recorded requests and the
 * emitted progress events. The resumable call probes with HEAD for the offset already held, then
 * sends PATCH requests of at most 50 MiB from there; the simple call makes one multipart POST.
 * Failures come in two shapes: a local problem, such as a missing file or a bad content type,
 * makes the outer result not ok, while a refusal or transport failure leaves it ok with success
 * false and a message. Faults have to be set before the upload call that should meet them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "src/stream_upload.h"
#include "support/raw_http_peer.h"
#include "support/upload_fixture.h"

namespace nobra::stream_upload {
namespace {

using testing::StorageServer;

// 50 * 1,048,576 bytes, the largest body expected in one PATCH.
constexpr std::uint64_t kChunk = 52'428'800;
// Two full chunks and a 20 MiB rest, so an upload from zero takes three requests and the last one
// is short.
constexpr std::uint64_t k120MiB = 125'829'120;

// Offsets are kept as header text, so comparisons also pin how the number is written. The HEAD
// probe is filtered out by method.
std::vector<std::string> patch_offsets(const StorageServer& storage) {
  std::vector<std::string> out;
  for (const auto& r : storage.requests("PATCH")) out.push_back(r.header("Upload-Offset"));
  return out;
}

class TusUpload : public testing::UploadFixture {};

TEST_F(TusUpload, FreshUploadSendsFiftyMebibyteChunksAndReportsEachOnce) {
  testing::write_sparse_file(path("clip.mov"), k120MiB);
  const std::string url = storage_.create_tus_upload("v1", k120MiB);
  auto result = upload_video_tus(app_, url, path("clip.mov"), "vid");
  ASSERT_TRUE(result.ok()) << result.error();
  // Comparing the whole dump pins the key order and that error is present as null on success, not
  // left out.
  EXPECT_EQ(Json(*result).dump(), R"({"file_id":"vid","success":true,"error":null})");

  // Three chunks give four events: one for the starting offset before anything is sent, then one
  // after each accepted chunk.
  EXPECT_EQ(bytes_sent(), (std::vector<std::uint64_t>{0, kChunk, 2 * kChunk, k120MiB}));
  for (const auto& p : progress()) EXPECT_EQ(p.total_bytes, k120MiB);
  EXPECT_EQ(patch_offsets(storage_), (std::vector<std::string>{"0", "52428800", "104857600"}));
  std::vector<std::string> lengths;
  for (const auto& r : storage_.requests("PATCH")) lengths.push_back(r.header("Content-Length"));
  // The last length is the remainder: 125829120 - 104857600 = 20971520.
  EXPECT_EQ(lengths, (std::vector<std::string>{"52428800", "52428800", "20971520"}));
  auto upload = storage_.tus_upload("v1");
  EXPECT_EQ(upload.offset, k120MiB);
  // The offset proves only how many bytes arrived; the fingerprint ties them to the file's content
  // over the same range.
  EXPECT_EQ(upload.fingerprint, testing::file_fingerprint(path("clip.mov"), 0, k120MiB));
}

TEST_F(TusUpload, ResumesFromTheOffsetTheServerHolds) {
  testing::write_sparse_file(path("clip.mov"), k120MiB);
  // The third argument makes the server start out holding the first 50 MiB.
  const std::string url = storage_.create_tus_upload("v1", k120MiB, kChunk);
  auto result = upload_video_tus(app_, url, path("clip.mov"), "vid");
  ASSERT_TRUE(result.ok() && result->success);
  // The first event reports the held offset instead of 0, so a resumed upload's progress does not
  // jump back.
  EXPECT_EQ(bytes_sent(), (std::vector<std::uint64_t>{kChunk, 2 * kChunk, k120MiB}));
  EXPECT_EQ(patch_offsets(storage_), (std::vector<std::string>{"52428800", "104857600"}));
  auto upload = storage_.tus_upload("v1");
  // Only the missing 73400320 bytes may travel. The fingerprint below starts at kChunk, which
  // fails if the file was read from its beginning while the header claimed the later offset.
  EXPECT_EQ(upload.bytes_received, k120MiB - kChunk);
  EXPECT_EQ(upload.fingerprint,
            testing::file_fingerprint(path("clip.mov"), kChunk, k120MiB - kChunk));
}

// The probe's Upload-Offset counts only as plain decimal digits (one "+" allowed) within 64
// bits; anything else starts from 0.
TEST_F(TusUpload, ProbeOffsetParsing) {
  testing::write_file(path("v.mp4"), testing::patterned_bytes(1000));
  struct Case {
    std::optional<std::string> header;  // nothing: no header at all
    std::uint64_t offset;
  };
  // A valid prefix is not enough: "1e3", "12 34" and the digit followed by non-ASCII bytes all
  // count as 0, not 1, 12 or 5. Leading zeros stay decimal, and 18446744073709551616 is 2^64, one
  // more than 64 bits can hold.
  const Case cases[] = {
      {"+100", 100},
      {"007", 7},
      {"999", 999},
      {"-1", 0},
      {"1e3", 0},
      {"", 0},
      {"+", 0},
      {"12 34", 0},
      {"0x10", 0},
      {"18446744073709551616", 0},
      {"99999999999999999999999", 0},
      {"5\xC3\xA9", 0},
      {std::nullopt, 0},
  };
  for (const Case& c : cases) {
    // The index comes from pointer subtraction, which works only because the loop variable is a
    // reference into the array; a copy would break it.
    const std::string id = "c" + std::to_string(&c - cases);
    // The upload holds the offset the row expects to be parsed, so client and server agree on
    // where the PATCH starts. For "007" that is 7, leaving 993 bytes to send.
    const std::string url = storage_.create_tus_upload(id, 1000, c.offset);
    storage_.set_faults(StorageServer::make_faults([&](auto& f) {
      // The two fields move together: a row without text also sets the flag that leaves the header
      // out.
      f.tus_offset_text = c.header;
      f.tus_offset_absent = !c.header;
    }));
    // A new handle for each row, so the first and last events below belong to this row alone.
    testing::FakeAppHandle app;
    auto result = upload_video_tus(app, url, path("v.mp4"), id);
    ASSERT_TRUE(result.ok());
    // The streamed message is evaluated only when the check fails, so the optional error is not
    // dereferenced on success.
    EXPECT_TRUE(result->success) << c.header.value_or("(none)") << ": " << *result->error;
    auto events = progress_of(app);
    ASSERT_FALSE(events.empty()) << c.header.value_or("(none)");
    EXPECT_EQ(events.front().bytes_sent, c.offset) << c.header.value_or("(none)");
    EXPECT_EQ(events.back().bytes_sent, 1000u);
    EXPECT_EQ(storage_.tus_upload(id).offset, 1000u);
  }
}

TEST_F(TusUpload, NothingLeftToSendEndsAfterTheProbe) {
  testing::write_file(path("v.mp4"), testing::patterned_bytes(1000));
  testing::write_file(path("empty.mp4"), "");
  struct Case {
    std::string file;
    std::optional<std::string> header;
  };
  // The offset may equal the size, exceed it, or be the largest 64-bit value. An unsigned size
  // minus offset would wrap for the middle rows (1000 - 5000), so the end has to be recognised by
  // comparison. The empty file is complete at offset 0 even without a header.
  const Case cases[] = {
      {"v.mp4", "1000"},
      {"v.mp4", "5000"},
      {"v.mp4", "18446744073709551615"},
      {"empty.mp4", std::nullopt},
  };
  for (const Case& c : cases) {
    storage_.set_faults(StorageServer::make_faults([&](auto& f) {
      f.tus_offset_text = c.header;
      f.tus_offset_absent = !c.header;
    }));
    auto result = upload_video_tus(app_, storage_.create_tus_upload("v", 1000), path(c.file), "v");
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->success);
  }
  // These totals cover all four rows, since server and app handle are shared: one probe each, no
  // chunk and no progress event.
  EXPECT_TRUE(storage_.requests("PATCH").empty());
  EXPECT_EQ(storage_.requests("HEAD").size(), 4u);
  EXPECT_TRUE(progress().empty());
}

TEST_F(TusUpload, ProbeWithoutAnswerOrOffsetStartsAtZero) {
  testing::write_file(path("v.mp4"), testing::patterned_bytes(1000));
  storage_.set_faults(StorageServer::make_faults([](auto& f) {
    f.tus_head_status = 404;
    f.tus_offset_absent = true;
  }));
  // A failed probe is not final. It only means that nothing is known to be held, so the whole file
  // is sent from 0.
  auto found = upload_video_tus(app_, storage_.create_tus_upload("v", 1000), path("v.mp4"), "v");
  ASSERT_TRUE(found.ok() && found->success);
  EXPECT_EQ(bytes_sent(), (std::vector<std::uint64_t>{0, 1000}));

  testing::FakeAppHandle app;
  // The probe cannot succeed here either, and the error surfaces with the first chunk, which is
  // why it names offset 0. The expected text repeats no part of the address, so the signature
  // stays out of it.
  auto unusable = upload_video_tus(app, "mailto:x?X-Signature=secret", path("v.mp4"), "u");
  ASSERT_TRUE(unusable.ok());
  EXPECT_FALSE(unusable->success);
  EXPECT_EQ(unusable->error,
            "Request failed at offset 0: unsupported URL: only http and https addresses are "
            "accepted");
  // The starting event goes out before the first chunk is tried, so it remains even though nothing
  // was sent.
  ASSERT_EQ(progress_of(app).size(), 1u);
  EXPECT_EQ(progress_of(app)[0], (UploadProgress{"u", 0, 1000}));
}

TEST_F(TusUpload, RefusedSecondChunkNamesStatusAndOffset) {
  // 60 MiB splits into 50 and 10, giving a second chunk for the server to refuse after it has
  // accepted one.
  testing::write_sparse_file(path("clip.mov"), 60 << 20);
  storage_.set_faults(
      StorageServer::make_faults([](auto& f) { f.tus_conflict_after_patches = 1; }));
  auto result =
      upload_video_tus(app_, storage_.create_tus_upload("v", 60 << 20), path("clip.mov"), "v");
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result->success);
  // The message joins the status, the offset the client tried and the server's own text, so both
  // sides of the mismatch (52428800 and 52428801) can be read from it.
  EXPECT_EQ(result->error,
            "HTTP 409 Conflict at offset 52428800: offset mismatch: the upload is at 52428801");
  // There is no third event: progress counts accepted chunks, not attempted ones.
  EXPECT_EQ(bytes_sent(), (std::vector<std::uint64_t>{0, kChunk}));
}

// Every request says which protocol version it speaks; a chunk's headers go out in order.
TEST_F(TusUpload, HeadersGoOutAsTheProtocolWantsThem) {
  testing::RawHttpPeer peer([](testing::RawConnection& c) {
    // Looping lets one connection carry both the probe and the chunk.
    while (auto head = c.read_head()) {
      if (head->rfind("HEAD ", 0) == 0) {
        c.write("HTTP/1.1 200 OK\r\nUpload-Offset: 3\r\nContent-Length: 0\r\n\r\n");
      } else {
        // The body must be drained before the next read_head, or its bytes would be taken for the
        // start of another request.
        c.read_bytes(std::stoul(testing::RawConnection::header(*head, "Content-Length")));
        c.write("HTTP/1.1 204 No Content\r\nUpload-Offset: 10\r\n\r\n");
      }
    }
  });
  testing::write_file(path("v.mp4"), "0123456789");
  auto result = upload_video_tus(app_, peer.base() + "/files/abc", path("v.mp4"), "v");
  ASSERT_TRUE(result.ok() && result->success);
  auto heads = peer.heads();
  ASSERT_EQ(heads.size(), 2u);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(heads[0].rfind("HEAD /files/abc HTTP/1.1\r\n", 0), 0u);
  EXPECT_EQ(testing::RawConnection::header(heads[0], "Tus-Resumable"), "1.0.0");
  EXPECT_EQ(heads[1].rfind("PATCH /files/abc HTTP/1.1\r\n", 0), 0u);
  std::vector<std::string> names;
  for (auto& name : testing::RawConnection::header_names(heads[1])) {
    // Host and Accept are dropped so that the check covers just the upload's own headers and their
    // order.
    if (name != "Host" && name != "Accept") names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Tus-Resumable", "Upload-Offset", "Content-Type",
                                             "Content-Length"}));
  EXPECT_EQ(testing::RawConnection::header(heads[1], "Tus-Resumable"), "1.0.0");
  EXPECT_EQ(testing::RawConnection::header(heads[1], "Upload-Offset"), "3");
  EXPECT_EQ(testing::RawConnection::header(heads[1], "Content-Type"),
            "application/offset+octet-stream");
  // The probe answered 3 for a ten-byte file, so seven bytes remain.
  EXPECT_EQ(testing::RawConnection::header(heads[1], "Content-Length"), "7");
}

// A chunk that stops moving fails after the stall limit instead of hanging for ever, and a
// later call resumes after whatever the storage kept.
TEST_F(TusUpload, StalledChunkFailsAndALaterCallResumes) {
  // A small receive buffer limits how much can be absorbed after the server stops reading, so the
  // sender really blocks well before the 16 MiB are gone.
  StorageServer storage(StorageServer::make_options([](auto& o) { o.receive_buffer = 64 << 10; }));
  shorten_timeouts(std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
  testing::write_sparse_file(path("clip.mov"), 16 << 20);
  // The server reads 1 MiB and then pauses for three seconds, longer than the one-second limits
  // above, so the client gives up first.
  storage.set_faults(StorageServer::make_faults([](auto& f) {
    f.stall_after_bytes = 1 << 20;
    f.stall_for = std::chrono::seconds(3);
  }));
  const std::string url = storage.create_tus_upload("v", 16 << 20) + "?token=0123456789abcdef01";
  const auto start = std::chrono::steady_clock::now();
  auto stalled = upload_video_tus(app_, url, path("clip.mov"), "v");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ASSERT_TRUE(stalled.ok());
  EXPECT_EQ(stalled->error,
            "Request failed at offset 0: the upload stalled: nothing was sent for 1 s");

  // The storage keeps what arrived once it notices the connection is gone.
  storage.set_faults({});
  // Waits up to 10 s (100 rounds of 100 ms) for the broken request to be recorded; reading the
  // offset earlier could miss bytes still being stored.
  for (int i = 0; i < 100 && storage.requests("PATCH").empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // How much was kept depends on timing, so it is only required to be above zero and then serves
  // as the expected resume point.
  const std::uint64_t kept = storage.tus_upload("v").offset;
  EXPECT_GT(kept, 0u);
  testing::FakeAppHandle app;
  auto resumed = upload_video_tus(app, url, path("clip.mov"), "v");
  ASSERT_TRUE(resumed.ok() && resumed->success) << *resumed->error;
  EXPECT_EQ(progress_of(app).front().bytes_sent, kept);
  EXPECT_EQ(storage.tus_upload("v").offset, std::uint64_t{16} << 20);
}

TEST_F(TusUpload, LocalFileProblemsReject) {
  auto missing = upload_video_tus(app_, storage_.create_tus_upload("v", 10), path("none"), "v");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(),
            "Failed to open file '" + path("none") + "': No such file or directory");
  // The file is opened before any network traffic, so not even a probe was sent.
  EXPECT_TRUE(storage_.requests().empty());
}

class SimpleVideoUpload : public testing::UploadFixture {};

TEST_F(SimpleVideoUpload, PostsTheFileAsTheFormFieldFile) {
  const std::string bytes = testing::patterned_bytes(10'000);
  testing::write_file(path("clip.mp4"), bytes);
  auto result =
      upload_video_simple(app_, storage_.form_url("f1"), path("clip.mp4"), "v", "video/mp4");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(Json(*result).dump(), R"({"file_id":"v","success":true,"error":null})");
  auto posts = storage_.requests("POST");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_TRUE(posts[0].form_has_file);
  EXPECT_EQ(posts[0].form_file_name, "clip.mp4");
  EXPECT_EQ(posts[0].form_content_type, "video/mp4");
  EXPECT_EQ(posts[0].form_content, bytes);
  EXPECT_EQ(posts[0].header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  // A known length, not chunks: the file plus the form's boundaries and part headers.
  ASSERT_TRUE(posts[0].has_header("Content-Length"));
  EXPECT_GT(std::stoul(posts[0].header("Content-Length")), bytes.size());
  EXPECT_FALSE(posts[0].has_header("Transfer-Encoding"));
  // Progress follows the file in steps of 4096 bytes, with a last step of 1808. Unlike the
  // resumable call, there is no event for the start at 0.
  EXPECT_EQ(progress(), (std::vector<UploadProgress>{
                            {"v", 4096, 10000}, {"v", 8192, 10000}, {"v", 10000, 10000}}));
}

TEST_F(SimpleVideoUpload, FileNamesAreTextAndStayInTheirField) {
  // A name that is not valid UTF-8 is replaced by "video", while valid non-ASCII text passes
  // unchanged. Creating the first file needs a file system that accepts arbitrary bytes in names.
  const std::pair<std::string, std::string> cases[] = {
      {"\xFF\xFE.mp4", "video"},
      {"caf\xC3\xA9.mp4", "caf\xC3\xA9.mp4"},
      // Line breaks and quotes are escaped, so a name cannot add lines to the part's head.
      {"a\r\nX-Evil: 1\".mp4", "a%0D%0AX-Evil: 1%22.mp4"},
  };
  for (const auto& [name, sent] : cases) {
    testing::write_file(path(name), "abc");
    auto result = upload_video_simple(app_, storage_.form_url("f1"), path(name), "v", "video/mp4");
    ASSERT_TRUE(result.ok() && result->success) << name;
    // Requests pile up over the rows, so the last one is this row's.
    EXPECT_EQ(storage_.requests("POST").back().form_file_name, sent);
    EXPECT_EQ(storage_.requests("POST").back().form_content, "abc");
  }
}

TEST_F(SimpleVideoUpload, ContentTypeIsCheckedBeforeSending) {
  testing::write_file(path("clip.mp4"), "abc");
  // Parameters need a value and closed quotes, and a quoted value may contain commas and spaces.
  // The last row would add a header line if it were passed through.
  const std::pair<std::string, bool> cases[] = {
      {"video/mp4", true},
      {"video/quicktime", true},
      {"video/mp4; codecs=\"avc1.42E01E, mp4a.40.2\"", true},
      {"video/x-matroska;charset=binary", true},
      {"videomp4", false},
      {"video/", false},
      {"/mp4", false},
      {"", false},
      {"video mp4", false},
      {"video/mp4; codecs", false},
      {"video/mp4; codecs=\"avc1", false},
      {"video/mp4\r\nX-Evil: 1", false},
  };
  for (const auto& [type, valid] : cases) {
    testing::FakeAppHandle app;
    // Earlier rows have already sent requests, so a rejected type is shown by an unchanged count,
    // not by an empty list.
    const std::size_t before = storage_.requests().size();
    auto result = upload_video_simple(app, storage_.form_url("f"), path("clip.mp4"), "v", type);
    if (valid) {
      ASSERT_TRUE(result.ok()) << type << ": " << result.error();
      EXPECT_TRUE(result->success) << type;
      EXPECT_EQ(storage_.requests().back().form_content_type, type);
    } else {
      ASSERT_FALSE(result.ok()) << type;
      EXPECT_EQ(result.error().rfind("Invalid content type '" + type + "': ", 0), 0u)
          << result.error();
      // The message must go on past the prefix, so that some reason is given.
      EXPECT_GT(result.error().size(), ("Invalid content type '" + type + "': ").size());
      EXPECT_EQ(storage_.requests().size(), before);
      EXPECT_TRUE(progress_of(app).empty());
    }
  }
  // File and type are both bad here and the file error wins, which fixes the order: open first,
  // then check the type.
  auto missing = upload_video_simple(app_, storage_.form_url("f"), path("none"), "v", "bad");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(),
            "Failed to open file '" + path("none") + "': No such file or directory");
}

TEST_F(SimpleVideoUpload, EmptyFilePostsAnEmptyPartWithoutEvents) {
  testing::write_file(path("empty.mp4"), "");
  auto result =
      upload_video_simple(app_, storage_.form_url("f"), path("empty.mp4"), "v", "video/mp4");
  ASSERT_TRUE(result.ok() && result->success);
  auto posts = storage_.requests("POST");
  ASSERT_EQ(posts.size(), 1u);
  // The part must exist even with no content; otherwise the server could not tell an empty file
  // from a form without one.
  EXPECT_TRUE(posts[0].form_has_file);
  EXPECT_EQ(posts[0].form_content, "");
  EXPECT_TRUE(progress().empty());
}

TEST_F(SimpleVideoUpload, RefusalsAndTransportFailuresStayInTheResult) {
  testing::write_file(path("clip.mp4"), "abc");
  storage_.set_faults(StorageServer::make_faults([](auto& f) {
    f.status = 500;
    f.status_body = "transcoder down";
  }));
  auto refused =
      upload_video_simple(app_, storage_.form_url("f"), path("clip.mp4"), "v", "video/mp4");
  ASSERT_TRUE(refused.ok());
  // Same form as for a refused chunk but without an offset, as there is only one request.
  EXPECT_EQ(refused->error, "HTTP 500 Internal Server Error: transcoder down");

  const std::string url =
      "http://127.0.0.1:" + std::to_string(closed_port()) + "/up?signature=0123456789abcdef0123";
  auto unreachable = upload_video_simple(app_, url, path("clip.mp4"), "v", "video/mp4");
  ASSERT_TRUE(unreachable.ok());
  // Only the prefix is compared, since the rest is left to the transport's wording. The next check
  // makes sure that this wording does not carry the signature from the query.
  EXPECT_EQ(unreachable->error->rfind("Request failed: ", 0), 0u);
  EXPECT_EQ(unreachable->error->find("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace nobra::stream_upload
