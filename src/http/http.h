// Shared HTTP client on libcurl for every native module that talks to the network: a pool of
// reusable connections, guarded time limits, request bodies pulled from a stream, and the
// texts made from an answer (status line, body as text).
//
// Thread contract: a Client may be used from any number of threads at once; one Request and
// its BodySource belong to the thread that sends it, and their callbacks run on that thread.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace nobra::http {

struct CurlEasyDeleter {
  void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlSlistDeleter {
  void operator()(curl_slist* list) const noexcept { curl_slist_free_all(list); }
};
using CurlHeaderList = std::unique_ptr<curl_slist, CurlSlistDeleter>;

struct CurlMimeDeleter {
  void operator()(curl_mime* mime) const noexcept { curl_mime_free(mime); }
};
using CurlMime = std::unique_ptr<curl_mime, CurlMimeDeleter>;

// libcurl's process-wide set-up, done once; later calls return the remembered outcome.
Status global_init();

// Time limits of one request; zero means none.
struct Timeouts {
  // Making the connection (TLS included).
  std::chrono::milliseconds connect{0};
  // From the moment the whole request body has been handed to the connection until the head of
  // the answer arrives. It does not run while the body is still being sent, so a large body on
  // a slow link is bounded by `stall` alone.
  std::chrono::milliseconds answer{0};
  // Longest time without a byte moving while the request body is sent or the answer's body is
  // read. Checked about once a second.
  std::chrono::milliseconds stall{0};
};

// A request body of known length, pulled by the client as the connection takes data.
class BodySource {
 public:
  virtual ~BodySource() = default;
  virtual std::uint64_t size() const = 0;
  // Copies the next bytes into `out` and answers how many were copied (0 only at the end), or
  // the description of a read failure, which fails the request.
  virtual Result<std::size_t> read(std::span<char> out) = 0;
  // Starts over from the first byte, when a redirect repeats the request. false: cannot.
  virtual bool rewind() = 0;
};

// A body held in memory.
class MemoryBody : public BodySource {
 public:
  explicit MemoryBody(std::span<const char> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  Result<std::size_t> read(std::span<char> out) override;
  bool rewind() override;

 private:
  std::span<const char> bytes_;
  std::size_t position_ = 0;
};

struct Header {
  std::string name;
  std::string value;
};

// A multipart form with one file field.
struct FormFile {
  std::string field;
  std::string file_name;
  std::string content_type;
  BodySource* content = nullptr;
};

struct Request {
  std::string method = "GET";    // GET, HEAD, PUT, PATCH or POST
  std::string url;               // http or https only
  std::vector<Header> headers;   // sent in this order; Content-Length follows them
  BodySource* body = nullptr;    // the raw body of a PUT or PATCH
  std::optional<FormFile> form;  // the body of a POST
  Timeouts timeouts;
  // Keep the body of a 2xx answer; otherwise it is drained and dropped.
  bool keep_success_body = true;
  // Called each time the head of the request has gone out on an established connection.
  std::function<void()> on_head_sent;
};

// An answer whose head arrived.
struct Response {
  long status = 0;
  std::vector<Header> headers;  // of the final answer, as received (values without edge blanks)
  std::string body;             // raw bytes; empty when the body could not be read whole

  // The first value of the header, names matched in any case.
  std::optional<std::string_view> header(std::string_view name) const;
};

// Connections kept for reuse between requests (closed after `idle_limit` unused), shared by
// every thread using the client. Every request honours the proxy variables (http_proxy,
// https_proxy, no_proxy), verifies TLS against the system's trust store, follows up to 10
// redirects to http or https addresses, and sends its body without a 100-continue round trip.
class Client {
 public:
  explicit Client(std::chrono::seconds idle_limit = std::chrono::seconds(90));
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Sends the request and answers the response once its head arrived, or the description of
  // why none did. Descriptions never hold the URL's query.
  Result<Response> send(Request& request);

 private:
  struct Idle {
    CurlEasy handle;
    std::chrono::steady_clock::time_point since;
  };
  CurlEasy acquire();
  void release(CurlEasy handle);

  const std::chrono::seconds idle_limit_;
  std::mutex mutex_;
  std::vector<Idle> idle_;  // guarded by mutex_; most recently used last
};

// "403 Forbidden"; a number without a standard phrase gets "<unknown status code>".
std::string status_line(long status);
// The standard reason phrase of a status, if it has one.
std::optional<std::string_view> reason_phrase(long status);
// The bytes as UTF-8 text, each invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);
// True when every byte is a tab or visible ASCII (0x20 to 0x7E).
bool is_plain_header_value(std::string_view value);
// The URL without its query and fragment, for messages.
std::string_view without_query(std::string_view url);
// The URL's query, without "?" and fragment; empty when there is none.
std::string_view url_query(std::string_view url);
// The text with the URL's query, and each of its values of 16 characters or more (signatures,
// credentials, tokens; as written and percent-decoded), replaced by "[redacted]". For every
// message or diagnostic that might quote the URL or what a peer echoed of it.
std::string redact_query(std::string text, std::string_view url);

}  // namespace nobra::http
