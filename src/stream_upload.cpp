/*
 * Sends local files to upload addresses by four routes: a streamed PUT, a PUT of one byte range
 * held in memory, a HEAD followed by PATCH chunks, and a multipart POST. Trouble with the local
 * file comes back as an Error, while a request that breaks off or is answered outside 2xx comes
 * back as an ordinary result carrying a message and a code, so callers must check both levels. The
 * helpers build the requests and word and classify those outcomes. The shared state is the time
 * limits, copied in and out under a mutex, and one client kept for the whole-file and part
 * uploads.
 */
#include "src/stream_upload.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "base/command_table.h"
#include "base/log.h"
#include "src/http/upload_body.h"

namespace nobra::stream_upload {
namespace {

// Goes out as Tus-Resumable with the HEAD and with each PATCH, since tus servers refuse a version
// they do not support.
constexpr std::string_view kTusVersion = "1.0.0";
constexpr std::string_view kTusContentType = "application/offset+octet-stream";
constexpr std::string_view kFormField = "file";
constexpr std::string_view kFallbackFileName = "video";

std::mutex timeouts_mutex;
UploadTimeouts current_timeouts;  // guarded by timeouts_mutex

// One line on standard error, written in one piece.
void diagnostic(const std::string& line) { log_line({}, line); }

// The caller's text ends with the verb or preposition that leads to the path: "Failed to seek in",
// "/a.mp4" and "early eof" give "Failed to seek in '/a.mp4': early eof".
Error file_error(std::string_view what, const std::string& path, const std::string& cause) {
  return make_error(std::string(what) + " '" + path + "': " + cause);
}

// The pool of the whole-file and part uploads, made on first use and kept until the process
// ends (never destroyed, so no exit-time teardown races a worker still using it).
Result<http::Client*> shared_client() {
  // Tested on each call and before the static below, so a failed setup leaves the client unmade
  // and a later upload can try again.
  if (!http::global_init()) return make_error("failed to build upload HTTP client");
  // C++ runs this initialisation once even when several threads arrive together, so first uploads
  // that start at the same moment get the same client.
  static http::Client* const client = new http::Client();
  return client;
}

// A request whose body is the bytes themselves; a 2xx answer's body is not kept.
http::Request raw_upload(std::string method, const std::string& url,
                         std::vector<http::Header> headers, http::BodySource& body,
                         const http::Timeouts& timeouts) {
  http::Request request;
  request.method = std::move(method);
  request.url = url;
  request.headers = std::move(headers);
  // The request holds a pointer, not the body itself: the caller must keep the body alive until
  // send() has returned.
  request.body = &body;
  request.timeouts = timeouts;
  // The text of other answers still matters, because answer_error quotes it and refusal_code
  // searches it.
  request.keep_success_body = false;
  return request;
}

// Redirects and other 3xx answers count as failures here, just like 4xx and 5xx.
bool is_success(long status) { return status >= 200 && status <= 299; }

// "HTTP {status}{where}: {body}" for an answer outside 2xx.
std::string answer_error(const http::Response& response, const std::string& where = {}) {
  // The place is joined on without a separator, so callers pass it with its own leading space, as
  // in " at offset 52428800".
  return "HTTP " + http::status_line(response.status) + where + ": " +
         http::utf8_lossy(response.body);
}

}  // namespace

// Works on a lower-cased copy of the body in two steps: phrases that settle the matter whatever
// the status, then a looser hint that needs support from the status or the text.
bool refuses_signed_address(long status, std::string_view body) {
  std::string text(body);
  // The byte goes through unsigned char because std::tolower is undefined for negative values,
  // which bytes above 0x7F would be where char is signed.
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto has = [&](std::string_view needle) { return text.find(needle) != std::string::npos; };
  // These must stay in lower case, as the text they are looked up in has been lowered.
  for (std::string_view needle :
       {"signaturedoesnotmatch", "authorizationqueryparameterserror", "expiredrequest",
        "request has expired", "expiredtoken", "signature expired", "token expired"}) {
    if (has(needle)) return true;
  }
  // A bare mention of expiry is too weak alone: "link expired" counts with status 403, but with
  // 400 only if the body also holds "AccessDenied" in some letter case.
  return has("expir") && (status == 403 || has("accessdenied"));
}

namespace {

// The code of a refusal: a refused signed address can be replaced by a fresh one.
std::string refusal_code(const http::Response& response) {
  return refuses_signed_address(response.status, http::utf8_lossy(response.body)) ? "url_refused"
                                                                                  : "http_status";
}

// The two empty slots are the error text and the error code, which failed() fills in the same
// order.
UploadResult succeeded(const std::string& file_id) {
  return {file_id, true, std::nullopt, std::nullopt};
}

UploadResult failed(const std::string& file_id, std::string error, std::string code) {
  return {file_id, false, std::move(error), std::move(code)};
}

// Message and code come from the same answer, so the text shown and the "url_refused" or
// "http_status" decision cannot disagree.
UploadResult refused(const std::string& file_id, const http::Response& response,
                     const std::string& where = {}) {
  return failed(file_id, answer_error(response, where), refusal_code(response));
}

// For requests that ended without an HTTP answer: the code is the name of the Error's own code
// rather than one of the two refusal codes.
UploadResult request_failed(const std::string& file_id, const Error& error,
                            const std::string& where = {}) {
  return failed(file_id, "Request failed" + where + ": " + error.message,
                error_code_name(error.code));
}

// The ETag without the double quotes at its ends, when every byte is plain.
std::optional<std::string> part_etag(const http::Response& response) {
  auto value = response.header("etag");
  // A missing or unprintable ETag is no failure; the part still counts as uploaded and merely
  // comes back without a tag.
  if (!value || !http::is_plain_header_value(*value)) return std::nullopt;
  // Only the ends are trimmed, so "9b2c" in double quotes becomes 9b2c, and a pair of quotes with
  // nothing between them becomes an empty string, which differs from no tag.
  std::string_view etag = *value;
  while (!etag.empty() && etag.front() == '"') etag.remove_prefix(1);
  while (!etag.empty() && etag.back() == '"') etag.remove_suffix(1);
  return std::string(etag);
}

// The probe's Upload-Offset: plain decimal digits after at most one "+", within 64 bits; 0 for
// anything else.
std::uint64_t parse_upload_offset(std::optional<std::string_view> header) {
  // Zero doubles as the answer for unusable input, which makes upload_video_tus begin at the first
  // byte.
  if (!header || !http::is_plain_header_value(*header)) return 0;
  std::string_view digits = *header;
  // One sign at most is dropped: "+500" gives 500, while in "++500" the second sign fails the
  // digit test and the result is 0.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow would wrap silently. With value
    // 1844674407370955161 a next digit of 5 just fits and gives the 64-bit maximum; for a 6 the
    // limit drops to 1844674407370955160 and the answer is 0.
    if (value > (UINT64_MAX - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  return value;
}

// Blanks, slash, semicolon, equals sign and double quote are not token characters, which is what
// makes token() in media_type_problem stop at the separators.
bool is_token_char(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return c != '\0' && std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Visible ASCII is shown in single quotes, anything else as hex, so a space reads as byte 0x20 and
// a multi-byte character is reported by its first offending byte.
std::string shown(char c) {
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte <= 0x7E) return std::string("'") + c + "'";
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// Why the text is not a MIME type (type "/" subtype, then "; name=value" parameters whose value
// is a token or a quoted string), or nothing when it is one.
std::optional<std::string> media_type_problem(std::string_view text) {
  // One cursor shared by the lambdas below. It only moves forward, and when a check fails it still
  // stands on the offending byte, whose zero-based position goes into the message.
  std::size_t i = 0;
  // Takes the longest run of token characters. An empty result means the cursor has not moved.
  auto token = [&]() {
    std::size_t start = i;
    while (i < text.size() && is_token_char(text[i])) ++i;
    return text.substr(start, i - start);
  };
  auto skip_blanks = [&]() {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  // Reads text[i], so it may be called only while the cursor is inside the text; the callers test
  // for the end first.
  auto unexpected = [&]() { return "unexpected " + shown(text[i]) + " at " + std::to_string(i); };

  // Examples for this opening part: "video" lacks the slash, "video/" lacks the subtype, and
  // "video mp4" gives "unexpected byte 0x20 at 5".
  if (token().empty()) return i < text.size() ? unexpected() : "the type is missing";
  if (i == text.size()) return "a slash (/) is missing between the type and the subtype";
  if (text[i] != '/') return unexpected();
  ++i;
  if (token().empty()) return i < text.size() ? unexpected() : "the subtype is missing";
  // Each turn takes one parameter with the semicolon before it; reaching the end of the text
  // between parameters means success.
  for (;;) {
    skip_blanks();
    if (i == text.size()) return std::nullopt;
    if (text[i] != ';') return unexpected();
    ++i;
    skip_blanks();
    // A semicolon with nothing after it is accepted, so "video/mp4; " passes.
    if (i == text.size()) return std::nullopt;
    if (token().empty()) return unexpected();
    // No blanks are skipped around the equals sign: "a/b; c =d" is refused at the space.
    if (i == text.size() || text[i] != '=') {
      return i == text.size() ? "a parameter has no value" : unexpected();
    }
    ++i;
    if (i < text.size() && text[i] == '"') {
      for (++i;; ++i) {
        if (i == text.size()) return "a quoted parameter value is not closed";
        auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return unexpected();
        // A backslash takes the following byte with it, so an escaped quote does not end the
        // value. A backslash as the very last byte falls through, and the next turn reports the
        // unclosed value.
        if (text[i] == '\\' && i + 1 < text.size()) {
          ++i;
        } else if (text[i] == '"') {
          // Steps past the closing quote, so the outer loop goes on looking for a semicolon or the
          // end.
          ++i;
          break;
        }
      }
    } else if (token().empty()) {
      return i < text.size() ? unexpected() : "a parameter has no value";
    }
  }
}

// The last component of the path when it is UTF-8 text, else the fallback name.
std::string form_file_name(const std::string& file_path) {
  std::string name = std::filesystem::path(file_path).filename().string();
  // A path ending in a slash has an empty last component. Comparing with the repaired text detects
  // invalid UTF-8: if repair changed anything, the name was not valid.
  if (name.empty() || name == "." || name == ".." || http::utf8_lossy(name) != name) {
    return std::string(kFallbackFileName);
  }
  return name;
}

}  // namespace

void set_upload_timeouts(const UploadTimeouts& timeouts) {
  std::lock_guard lock(timeouts_mutex);
  current_timeouts = timeouts;
}

// Hands out a copy, so a request works with one consistent set of limits and a later
// set_upload_timeouts affects only uploads that have not yet read theirs.
UploadTimeouts upload_timeouts() {
  std::lock_guard lock(timeouts_mutex);
  return current_timeouts;
}

// Opening, measuring and getting the client all come before send(), so an Error from this function
// means that nothing was sent.
Result<UploadResult> upload_file(AppHandle& app, const std::string& url,
                                 const std::string& file_path, const std::string& file_id,
                                 const std::string& content_type) {
  diagnostic("[upload_file] file_path=" + file_path + ", file_id=" + file_id +
             ", content_type=" + content_type);
  auto file = OpenFile::open(file_path);
  if (!file) return file_error("Failed to open file", file_path, file.error());
  auto size = file->size();
  if (!size) return file_error("Failed to read metadata for", file_path, size.error());
  auto client = shared_client();
  if (!client) return std::move(client).take_error();

  // The size is measured once and given to both the progress and the stream, so the reported total
  // and the body length agree.
  Progress progress(app, file_id, *size);
  FileStream stream(*file, *size, progress);
  http::Request request =
      raw_upload("PUT", url, {{"Content-Type", content_type}}, stream, upload_timeouts().file);
  auto answer = (*client)->send(request);
  if (!answer) {
    // Logged first, because take_error below moves the error out of the answer.
    diagnostic("[upload_file] Request ERROR for '" + file_path + "': " + answer.error());
    return request_failed(file_id, std::move(answer).take_error());
  }
  if (is_success(answer->status)) {
    diagnostic("[upload_file] Upload SUCCESS for '" + file_path + "'");
    return succeeded(file_id);
  }
  const std::string body = http::utf8_lossy(answer->body);
  // The storage may echo the signature in its error document; logs never keep it.
  diagnostic(http::redact_query("[upload_file] Upload FAILED for '" + file_path + "': HTTP " +
                                    http::status_line(answer->status) + " - " + body,
                                url));
  return refused(file_id, *answer);
}

// The whole range is read into memory before the network is touched, so a local read problem
// cannot leave a half-sent part. Each running call therefore holds up to `length` bytes.
Result<PartUploadResult> upload_file_part(AppHandle& app, const std::string& url,
                                          const std::string& file_path, const std::string& file_id,
                                          std::uint64_t offset, std::uint64_t length,
                                          const std::string& content_type) {
  auto file = OpenFile::open(file_path);
  if (!file) return file_error("Failed to open file", file_path, file.error());
  if (Status seek = file->seek(offset); !seek) {
    return file_error("Failed to seek in", file_path, seek.error());
  }
  // Known short ranges fail before any memory is taken for them.
  if (file->range_runs_past_end(offset, length)) {
    return file_error("Failed to read part from", file_path, "early eof");
  }
  std::unique_ptr<char[]> buffer = try_allocate(length);
  // A range too big for memory ends as an ordinary Error, not as an exception.
  if (!buffer) return file_error("Failed to read part from", file_path, "not enough memory");
  std::span<char> part(buffer.get(), static_cast<std::size_t>(length));
  if (Status read = file->read_exact(part); !read) {
    return file_error("Failed to read part from", file_path, read.error());
  }
  auto client = shared_client();
  if (!client) return std::move(client).take_error();

  Progress progress(app, file_id, length);
  // The span only views `buffer`, which must therefore stay alive until send() returns.
  http::MemoryBody body(part);
  bool reported = false;
  http::Request request =
      raw_upload("PUT", url, {{"Content-Type", content_type}}, body, upload_timeouts().file);
  // The part goes out as one piece right after the head: one event, empty parts included.
  request.on_head_sent = [&] {
    // std::exchange hands back the old value, so only the first call reports; should the head go
    // out again on a second attempt, no second event follows.
    if (!std::exchange(reported, true)) progress.report(length);
  };

  auto answer = (*client)->send(request);
  if (!answer) {
    // Built as an UploadResult to reuse the wording, then its text and code are moved into the
    // part's own record type.
    UploadResult failure = request_failed(file_id, std::move(answer).take_error());
    return PartUploadResult{file_id, false, std::nullopt, std::move(failure.error),
                            std::move(failure.error_code)};
  }
  if (is_success(answer->status)) {
    return PartUploadResult{file_id, true, part_etag(*answer), std::nullopt, std::nullopt};
  }
  return PartUploadResult{file_id, false, std::nullopt, answer_error(*answer),
                          refusal_code(*answer)};
}

// One client serves the HEAD and the PATCH requests, which run strictly one after another. No
// progress is stored locally: after a failure, a new call asks the server again how far it got.
Result<UploadResult> upload_video_tus(AppHandle& app, const std::string& url,
                                      const std::string& file_path, const std::string& file_id) {
  if (!http::global_init()) return make_error("failed to build upload HTTP client");
  http::Client client;
  auto file = OpenFile::open(file_path);
  if (!file) return file_error("Failed to open file", file_path, file.error());
  auto size = file->size();
  if (!size) return file_error("Failed to read metadata for", file_path, size.error());
  const http::Timeouts timeouts = upload_timeouts().video;

  http::Request probe;
  probe.method = "HEAD";
  probe.url = url;
  probe.headers = {{"Tus-Resumable", std::string(kTusVersion)}};
  probe.timeouts = timeouts;
  auto probed = client.send(probe);
  // A failed probe does not end the upload; without a usable Upload-Offset, sending starts at byte
  // 0.
  std::uint64_t offset = probed ? parse_upload_offset(probed->header("Upload-Offset")) : 0;
  // Beyond ending early when nothing is left, this guarantees offset < size below, so the unsigned
  // subtraction cannot wrap.
  if (offset >= *size) return succeeded(file_id);

  if (Status seek = file->seek(offset); !seek) {
    return file_error("Failed to seek in", file_path, seek.error());
  }
  Progress progress(app, file_id, *size);
  progress.report(offset);
  // The first chunk is the largest, so one buffer of its size serves them all. A file of
  // 120,000,000 bytes sent from the start goes out as 52,428,800, 52,428,800 and 15,142,400 bytes.
  std::unique_ptr<char[]> buffer = try_allocate(std::min(*size - offset, kTusChunkSize));
  if (!buffer) return file_error("Failed to read chunk from", file_path, "not enough memory");

  while (offset < *size) {
    std::span<char> chunk(buffer.get(),
                          static_cast<std::size_t>(std::min(*size - offset, kTusChunkSize)));
    // Reads go on from where the last one stopped, so the single seek above is enough. A file that
    // has become shorter since it was measured fails here.
    if (Status read = file->read_exact(chunk); !read) {
      return file_error("Failed to read chunk from", file_path, read.error());
    }
    http::MemoryBody body(chunk);
    http::Request patch = raw_upload("PATCH", url,
                                     {{"Tus-Resumable", std::string(kTusVersion)},
                                      {"Upload-Offset", std::to_string(offset)},
                                      {"Content-Type", std::string(kTusContentType)}},
                                     body, timeouts);
    auto answer = client.send(patch);
    // Made before the offset moves on, so a failure names the start of the chunk that was not
    // accepted.
    const std::string at = " at offset " + std::to_string(offset);
    if (!answer) return request_failed(file_id, std::move(answer).take_error(), at);
    if (!is_success(answer->status)) return refused(file_id, *answer, at);
    // A 2xx answer is taken as acceptance of the whole chunk; only then do the offset and the
    // reported progress advance.
    offset += chunk.size();
    progress.report(offset);
  }
  return succeeded(file_id);
}

Result<UploadResult> upload_video_simple(AppHandle& app, const std::string& url,
                                         const std::string& file_path, const std::string& file_id,
                                         const std::string& content_type) {
  auto file = OpenFile::open(file_path);
  if (!file) return file_error("Failed to open file", file_path, file.error());
  auto size = file->size();
  if (!size) return file_error("Failed to read metadata for", file_path, size.error());
  // Checked before any client exists, so a malformed type is an Error of the call and not a
  // refusal by the server.
  if (auto problem = media_type_problem(content_type)) {
    return make_error("Invalid content type '" + content_type + "': " + *problem);
  }
  if (!http::global_init()) return make_error("failed to build upload HTTP client");
  http::Client client;

  Progress progress(app, file_id, *size);
  FileStream stream(*file, *size, progress);
  http::Request request;
  request.method = "POST";
  request.url = url;
  // The form keeps a pointer to the stream, which is declared earlier in this function and so
  // outlives the request.
  request.form =
      http::FormFile{std::string(kFormField), form_file_name(file_path), content_type, &stream};
  request.timeouts = upload_timeouts().video;
  request.keep_success_body = false;

  auto answer = client.send(request);
  if (!answer) return request_failed(file_id, std::move(answer).take_error());
  if (is_success(answer->status)) return succeeded(file_id);
  return refused(file_id, *answer);
}

// The names and argument keys are what callers use, so changing one breaks them. Arguments are
// listed in the order of the function's parameters after the AppHandle; several are plain text, so
// swapping two, such as filePath and fileId, would still compile.
void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  t.add("upload_video_tus", Runs::kTask,
        bind_args(upload_video_tus, required<Text>("url"), required<Text>("filePath"),
                  required<Text>("fileId")));
  t.add("upload_video_simple", Runs::kTask,
        bind_args(upload_video_simple, required<Text>("url"), required<Text>("filePath"),
                  required<Text>("fileId"), required<Text>("contentType")));
  t.add("upload_file_part", Runs::kTask,
        bind_args(upload_file_part, required<Text>("url"), required<Text>("filePath"),
                  required<Text>("fileId"), required<std::uint64_t>("offset"),
                  required<std::uint64_t>("length"), required<Text>("contentType")));
  t.add("upload_file", Runs::kTask,
        bind_args(upload_file, required<Text>("url"), required<Text>("filePath"),
                  required<Text>("fileId"), required<Text>("contentType")));
}

}  // namespace nobra::stream_upload
