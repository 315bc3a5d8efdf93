// Streamed GET requests over libcurl for downloads, caches and byte fetches: the body is handed
// over piece by piece as it arrives, and a request may have a limit on its whole duration.
// Only http and https addresses are fetched, redirects included; the system's proxy variables
// are honoured.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace nobra::http_get {

struct Options {
  std::chrono::seconds connect_timeout{0};  // 0: the client's default
  std::chrono::seconds total_timeout{0};    // 0: a request may take as long as it needs
  std::chrono::seconds idle_timeout{0};     // 0: no limit on a wait without data
};

// How one request ended.
struct Outcome {
  long status = 0;             // the final response's status, once its head has arrived
  bool head_received = false;  // the final response's head arrived
  std::string error;           // empty on success: the client's description or a handler's text
  ErrorCode code = ErrorCode::kOther;  // kTimedOut when a time limit ended the exchange
  bool ok() const { return error.empty(); }
  // The failure came before the answer could be judged: no head, or a head with a bad status.
  bool failed_before_body() const { return !head_received || status < 200 || status > 299; }
};

// "{action} failed for '{url}': {error}" for a failure before the body (a bad status included),
// "Read body failed for '{url}': {error}" for one while it was read.
std::string failure_message(const Outcome& outcome, std::string_view action, std::string_view url);

// Handlers answer an empty text to go on, or the error text that ends the request.
using HeadHandler = std::function<std::string(long status)>;
using ChunkHandler = std::function<std::string(std::string_view chunk)>;

// A client keeps its connections alive between requests, and may be used from several threads.
class Client {
 public:
  explicit Client(Options options);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Sends the GET and calls on_head once with the final status, then on_chunk per piece of body.
  Outcome get(const std::string& url, const HeadHandler& on_head, const ChunkHandler& on_chunk);

  // The whole body in memory. A status outside 200 to 299 ends the request with "HTTP {}"; a
  // body of more than `limit` bytes ends it with file_io::too_large_text(), before it fills memory.
  Outcome get_body(const std::string& url, std::vector<std::uint8_t>& body,
                   std::uint64_t limit = kBodyLimit);

  // The most any caller takes into memory at once: bodies are photos, logos and short media.
  static constexpr std::uint64_t kBodyLimit = 512 * 1024 * 1024;

 private:
  struct Handle;
  std::unique_ptr<Handle> take_handle();
  void give_back(std::unique_ptr<Handle> handle);

  Options options_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Handle>> idle_;
};

}  // namespace nobra::http_get
