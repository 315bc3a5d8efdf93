/*
 * Runs blocking GET requests on pooled libcurl handles and passes the answer to the caller's
 * handlers while it arrives. For each request, get takes a handle from the pool, resets and
 * configures it, and points libcurl's callbacks at one Exchange on its stack. The header callback
 * finds the final response among redirects and interim answers, and the body callback forwards the
 * pieces. A handler stops the transfer by returning text, which is kept in the Exchange and wins
 * over libcurl's own error. Only the idle list is shared between threads, under the mutex.
 */
#include "src/http/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "src/files/file_io.h"
#include "src/http/http.h"
#include "src/shutdown.h"

namespace nobra::http_get {
namespace {

// Both are long because curl_easy_setopt is variadic and reads these options as long; an int would
// not be converted.
constexpr long kMaxRedirects = 10;
constexpr long kBufferSize = 128 * 1024;

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, which a plain char above
           // 0x7F can be, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// What the callbacks of one request share with the request.
struct Exchange {
  const HeadHandler* on_head = nullptr;
  const ChunkHandler* on_chunk = nullptr;
  long status = 0;
  bool has_location = false;
  bool head_done = false;
  std::string handler_error;

  // Returns false when the handler ended the request.
  bool finish_head(long final_status) {
    // Set before the handler runs, so a refused status still counts as a received head and
    // failed_before_body then decides by the status.
    head_done = true;
    status = final_status;
    return call([&] { return (*on_head)(status); });
  }

  // Runs a handler and turns anything it throws into error text, because an exception must not
  // unwind through libcurl's C frames.
  template <class Call>
  bool call(Call&& handler) {
    try {
      handler_error = handler();
    } catch (const std::exception& e) {
      handler_error = e.what();
    } catch (...) {
      handler_error = "unexpected failure";
    }
    return handler_error.empty();
  }
};

// Header lines of every response, redirects and interim answers included; the blank line that
// ends the final response's head hands its status to the head handler.
size_t on_header_line(char* data, size_t size, size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const size_t length = size * count;
  // Trailers come through this same callback, and their closing blank line would otherwise call
  // the head handler again.
  if (exchange.head_done) return length;  // trailers
  const std::string_view line(data, length);
  if (starts_with_ignoring_case(line, "HTTP/")) {
    const auto space = line.find(' ');
    exchange.status = space == std::string_view::npos ? 0 : std::atol(data + space + 1);
    // Each status line starts a new response, so a Location seen on an earlier redirect must not
    // make the next answer look like one.
    exchange.has_location = false;
  } else if (starts_with_ignoring_case(line, "location:")) {
    exchange.has_location = true;
  } else if (line == "\r\n" || line == "\n") {
    const long status = exchange.status;
    // A 302 with Location is interim, as libcurl follows it, and so is a 103. A 304 without
    // Location is final and reaches the handler.
    const bool interim = status < 200 || (status >= 300 && status < 400 && exchange.has_location);
    // Returning a count other than the length makes libcurl abort the transfer with a write error.
    if (!interim && !exchange.finish_head(status)) return 0;
  }
  return length;
}

size_t on_body_chunk(char* data, size_t size, size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const size_t length = size * count;
  // Makes sure the head handler has judged the status before the first piece of body is delivered.
  if (!exchange.head_done && !exchange.finish_head(exchange.status)) return 0;
  const std::string_view chunk(data, length);
  return exchange.call([&] { return (*exchange.on_chunk)(chunk); }) ? length : 0;
}

// Ends the transfer when the application quits; asked about once a second and on every read.
int on_progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
  return shutdown::requested() ? 1 : 0;
}

}  // namespace

// libcurl keeps a pointer to the error buffer, so the buffer lives beside its handle on the heap,
// where moving the unique_ptr does not change its address.
struct Client::Handle {
  struct Deleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  };
  std::unique_ptr<CURL, Deleter> curl;
  char error[CURL_ERROR_SIZE] = {};
};

Client::Client(Options options) : options_(options) { (void)http::global_init(); }

// Defined here because destroying the idle list needs the complete Handle type, which the header
// only declares.
Client::~Client() = default;

// Takes the handle used last, whose connections are the likeliest to be still open. A new one is
// made outside the lock, and its curl pointer may be null, which get checks.
std::unique_ptr<Client::Handle> Client::take_handle() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto handle = std::move(idle_.back());
      idle_.pop_back();
      return handle;
    }
  }
  auto handle = std::make_unique<Handle>();
  handle->curl.reset(curl_easy_init());
  return handle;
}

void Client::give_back(std::unique_ptr<Handle> handle) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(handle));
}

Outcome Client::get(const std::string& url, const HeadHandler& on_head,
                    const ChunkHandler& on_chunk) {
  Outcome outcome;
  auto handle = take_handle();
  CURL* curl = handle->curl.get();
  if (!curl) {
    outcome.error = "could not create the HTTP client";
    return outcome;
  }
  // A reset handle keeps its open connections for the next request.
  curl_easy_reset(curl);
  Exchange exchange;
  exchange.on_head = &on_head;
  exchange.on_chunk = &on_chunk;
  handle->error[0] = '\0';
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // Keeps libcurl from using signals for timeouts, which do not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Without this, a proxy's "200" reply to CONNECT would reach on_header_line and be taken for the
  // final head.
  curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kBufferSize);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, handle->error);
  if (options_.connect_timeout.count() > 0) {
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                     static_cast<long>(options_.connect_timeout.count()));
  }
  if (options_.total_timeout.count() > 0) {
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(options_.total_timeout.count()));
  }
  if (options_.idle_timeout.count() > 0) {
    // Less than one byte a second over the whole window means nothing arrived in it.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(options_.idle_timeout.count()));
  }
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header_line);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body_chunk);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  // The progress callback is off by default, and on_progress would not be called without this.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);

  const CURLcode code = curl_easy_perform(curl);
  // A transfer may succeed without on_header_line having accepted a head. The head handler still
  // has to judge the status, and its refusal is picked up below through handler_error.
  if (code == CURLE_OK && !exchange.head_done) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    exchange.finish_head(status);
  }
  outcome.status = exchange.status;
  outcome.head_received = exchange.head_done;
  // A handler's refusal shows up in libcurl as a mere write error, so the handler's own text comes
  // first.
  if (!exchange.handler_error.empty()) {
    outcome.error = exchange.handler_error;
  } else if (code != CURLE_OK) {
    outcome.error = handle->error[0] != '\0' ? handle->error : curl_easy_strerror(code);
    // libcurl reports the connect, total and low-speed limits with this same code.
    if (code == CURLE_OPERATION_TIMEDOUT) outcome.code = ErrorCode::kTimedOut;
  }
  // The callback pointers to the local exchange stay set in the pooled handle until the reset at
  // the start of its next request.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  give_back(std::move(handle));
  return outcome;
}

// The body is complete only when the outcome is ok; a transfer that breaks off midway leaves the
// bytes received so far.
Outcome Client::get_body(const std::string& url, std::vector<std::uint8_t>& body,
                         std::uint64_t limit) {
  body.clear();
  return get(
      url,
      [](long status) -> std::string {
        if (status >= 200 && status <= 299) return {};
        return "HTTP " + http::status_line(status);
      },
      [&](std::string_view chunk) -> std::string {
        // The size held never exceeds the limit, so the subtraction cannot wrap. With a limit of
        // 10 and 8 bytes held, a piece of 3 is refused because only 2 fit.
        if (chunk.size() > limit - body.size()) {
          body.clear();
          return file_io::too_large_text(limit);
        }
        body.insert(body.end(), chunk.begin(), chunk.end());
        return {};
      });
}

// A 404 from get_body with the action "Download" gives "Download failed for '...': HTTP 404 Not
// Found", while a timeout after a 200 head gives "Read body failed".
std::string failure_message(const Outcome& outcome, std::string_view action, std::string_view url) {
  const std::string_view what = outcome.failed_before_body() ? action : "Read body";
  return std::string(what) + " failed for '" + std::string(url) + "': " + outcome.error;
}

}  // namespace nobra::http_get
