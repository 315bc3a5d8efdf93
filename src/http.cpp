/*
 * Sends HTTP requests through libcurl and offers small text helpers for status lines, broken UTF-8
 * and the hiding of query strings. Client::send checks the request, borrows a handle from a
 * mutex-guarded pool, points curl's callbacks at a Transfer on its own stack and blocks until curl
 * is done. The callbacks feed headers, body and progress into that Transfer, and leave a reason in
 * `failure` when they stop the transfer with a text of their own. Afterwards send turns the
 * collected state into a Response or an error with the queries removed, then puts the handle back
 * so that its connections can be reused.
 */
#include "src/http.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace nobra::http {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kMaxRedirects = 10;
constexpr std::size_t kMaxIdleHandles = 32;
constexpr long kUploadBufferSize = 256 * 1024;

// OR-ing 0x20 folds upper case onto lower: 'A' (0x41) becomes 0x61, while '@' (0x40) becomes 0x60
// and stays outside the range. strchr also finds the terminating zero, so '\0' needs its own
// refusal.
bool is_token_char(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != '\0';
}

// An empty name is refused, since all_of alone would accept it.
bool is_header_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(),
                                      [](char c) { return is_token_char(c); });
}

// What a header value may hold on the wire: no control character but tab.
bool is_sendable_header_value(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char ch) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and look like a control
    // character; the cast lets it pass.
    auto c = static_cast<unsigned char>(ch);
    return (c < 0x20 && c != '\t') || c == 0x7F;
  });
}

// Touches ASCII letters only and ignores the locale, so header names compare the same on every
// system.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The sizes must be compared first: this form of std::equal reads as many characters from b as a
// has.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

// The first match wins when a header occurs twice. The view points into the given vector and is
// valid only while that header stays unchanged; a header with an empty value gives an empty view,
// not nullopt.
std::optional<std::string_view> find_header(const std::vector<Header>& headers,
                                            std::string_view name) {
  for (const Header& h : headers) {
    if (equals_ignoring_case(h.name, name)) return std::string_view(h.value);
  }
  return std::nullopt;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equals_ignoring_case(text.substr(0, prefix.size()), prefix);
}

// Line ends are removed at the back only, where curl's header lines carry them. A text of nothing
// but blanks and a line end comes out empty.
std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// Whole seconds are shortened: 30000 ms gives "30 s", 1500 ms gives "1500 ms".
std::string describe(std::chrono::milliseconds span) {
  if (span.count() % 1000 == 0) return std::to_string(span.count() / 1000) + " s";
  return std::to_string(span.count()) + " ms";
}

std::string query_of(std::string_view url) {
  auto question = url.find('?');
  if (question == std::string_view::npos) return {};
  auto query = url.substr(question + 1);
  return std::string(query.substr(0, query.find('#')));
}

void replace_all(std::string& text, std::string_view what, std::string_view with) {
  // An empty search text matches at every position, so the loop below would never end.
  if (what.empty()) return;
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// Decodes as forms do: "%2F" becomes 2 * 16 + 15 = 47, a '/', and '+' becomes a space. A '%'
// without two hex digits after it is kept as it stands, so no input fails.
std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: for "%41" at i = 0 the last index read is 2, below the
    // size of 3.
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
        hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else if (text[i] == '+') {
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

// Everything one request keeps while curl runs it. Callbacks reach it through their user
// pointer; none of them lets an exception out.
struct Transfer {
  // Only a reference: the caller's request must outlive the transfer.
  Request& request;
  Clock::time_point last_progress = Clock::now();
  // When the whole body was first seen as sent; empty while bytes are still due. The answer limit
  // counts from here.
  std::optional<Clock::time_point> body_handed_over;
  // -1 is a count curl does not report, so the first progress call registers as movement and
  // restarts the stall clock.
  curl_off_t last_up = -1;
  curl_off_t last_down = -1;

  long status = 0;
  std::vector<Header> headers;
  // Set by the blank line that ends a head with status 200 or above; from then on silence counts
  // against the stall limit, not the answer limit.
  bool head_complete = false;
  std::string body;
  std::string failure;  // why we stopped the transfer ourselves

  explicit Transfer(Request& r) : request(r) {}

  // Called by seek_body once the body is rewound for sending again. The clocks start afresh, and
  // the head received before no longer counts as the answer.
  void start_round() {
    last_progress = Clock::now();
    body_handed_over.reset();
    head_complete = false;
  }

  // The body of an answer outside 200 to 299 is kept even when the caller wants no success body,
  // so an explanation of the error is not lost.
  bool keeps_body() const {
    return request.keep_success_body || status < 200 || status > 299;
  }

  // Answers false to stop the transfer, with `failure` saying why.
  bool check_limits(curl_off_t up_total, curl_off_t up_now, curl_off_t down_now) {
    const auto now = Clock::now();
    // Any change counts as movement, also a counter that falls back when curl starts another
    // round.
    if (up_now != last_up || down_now != last_down) {
      last_up = up_now;
      last_down = down_now;
      last_progress = now;
    }
    const Timeouts& limits = request.timeouts;
    // The body's own size is used when there is one; otherwise curl's total, which covers a form
    // with its framing.
    std::uint64_t expected_up = request.body ? request.body->size()
                                             : static_cast<std::uint64_t>(std::max<curl_off_t>(
                                                   up_total, 0));
    // With a body of 1000 bytes, 400 sent leaves the stall limit in charge and 1000 sent starts
    // the answer clock. Without anything to upload, 0 >= 0 holds from the first call.
    bool body_sent = static_cast<std::uint64_t>(std::max<curl_off_t>(up_now, 0)) >= expected_up;
    // A count below the total means the body is going out again, so an earlier hand-over time is
    // void.
    if (!body_sent) body_handed_over.reset();
    if (!head_complete && body_sent) {
      if (!body_handed_over) body_handed_over = now;
      // A limit of zero switches the check off.
      if (limits.answer.count() > 0 && now - *body_handed_over > limits.answer) {
        failure = "no answer within " + describe(limits.answer) + " after the request was sent";
        return false;
      }
      // Silence is normal while the server works on its answer, so the stall check below is
      // skipped.
      return true;
    }
    // Reached in two phases, during the upload and after the head while the body arrives; the
    // message tells them apart.
    if (limits.stall.count() > 0 && now - last_progress > limits.stall) {
      failure = head_complete
                    ? "the answer stalled: nothing arrived for " + describe(limits.stall)
                    : "the upload stalled: nothing was sent for " + describe(limits.stall);
      return false;
    }
    return true;
  }

  // Takes one raw line with its line end, as curl delivers it. Each status line starts a new head,
  // so after redirects or 1xx answers only the fields of the latest head remain.
  void header_line(std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
      auto space = line.find(' ');
      status = 0;
      if (space != std::string_view::npos) {
        // Reads at most three digits: in "HTTP/1.1 204 No Content" the space is at 8, and
        // positions 9 to 11 build 2, 20, 204. Without a digit there the status stays 0.
        for (std::size_t i = space + 1; i < line.size() && i < space + 4; ++i) {
          if (line[i] < '0' || line[i] > '9') break;
          status = status * 10 + (line[i] - '0');
        }
      }
      headers.clear();
      head_complete = false;
      return;
    }
    // The calls to front() below need at least one character.
    if (line.empty()) return;
    if (line == "\r\n" || line == "\n") {
      // A 1xx head, such as 103, only precedes the answer, so waiting goes on under the answer
      // limit.
      if (status >= 200) head_complete = true;
      return;
    }
    // A line that begins with a blank continues the previous field; the two parts are joined by
    // one space.
    if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
      headers.back().value += ' ';
      headers.back().value += trim_blanks(line);
      return;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    headers.push_back({std::string(line.substr(0, colon)),
                       std::string(trim_blanks(line.substr(colon + 1)))});
  }
};

// Where curl pulls body bytes from: the request body or the form's file.
struct BodyReader {
  Transfer* transfer;
  // Null when the request has no body of this kind; send then does not hand this reader to curl.
  BodySource* source;
};

// Curl's read callback, used for plain bodies and form files alike. A count of 0 tells curl the
// data has ended, so a failure must return the abort code instead and leaves its reason in the
// Transfer. Exceptions end here because they must not cross curl's C frames.
size_t read_body(char* buffer, size_t size, size_t count, void* user) noexcept {
  auto* reader = static_cast<BodyReader*>(user);
  try {
    auto read = reader->source->read(std::span<char>(buffer, size * count));
    if (!read) {
      reader->transfer->failure = "failed to read the request body: " + read.error();
      return CURL_READFUNC_ABORT;
    }
    return *read;
  } catch (const std::exception& e) {
    reader->transfer->failure = std::string("failed to read the request body: ") + e.what();
  } catch (...) {
    reader->transfer->failure = "failed to read the request body";
  }
  return CURL_READFUNC_ABORT;
}

// Curl calls this when it must send the body again, for instance after a redirect. Only a return
// to the very start is supported; any other position is answered with "can't seek".
int seek_body(void* user, curl_off_t offset, int origin) noexcept {
  auto* reader = static_cast<BodyReader*>(user);
  try {
    // rewind() runs only after offset and origin have passed, so a refused request leaves the
    // source where it was.
    if (offset != 0 || origin != SEEK_SET || !reader->source->rewind()) {
      return CURL_SEEKFUNC_CANTSEEK;
    }
    reader->transfer->start_round();
    return CURL_SEEKFUNC_OK;
  } catch (...) {
    return CURL_SEEKFUNC_FAIL;
  }
}

// Curl treats any result other than the full byte count as an error, so 0 stops the transfer.
size_t on_header(char* data, size_t size, size_t count, void* user) noexcept {
  try {
    static_cast<Transfer*>(user)->header_line(std::string_view(data, size * count));
    return size * count;
  } catch (...) {
    return 0;
  }
}

size_t on_body(char* data, size_t size, size_t count, void* user) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  try {
    // Unwanted bytes are dropped yet reported as taken, else curl would abort. The status is
    // already known, as the head comes before the body.
    if (transfer->keeps_body()) transfer->body.append(data, size * count);
    return size * count;
  } catch (...) {
    transfer->failure = "out of memory while reading the answer";
    return 0;
  }
}

// The unnamed argument is the download total. Curl also calls this about once a second when
// nothing moves, which is what lets the limits notice silence; a non-zero result aborts the
// transfer.
int on_progress(void* user, curl_off_t, curl_off_t down_now, curl_off_t up_total,
                curl_off_t up_now) noexcept {
  try {
    return static_cast<Transfer*>(user)->check_limits(up_total, up_now, down_now) ? 0 : 1;
  } catch (...) {
    return 1;
  }
}

// Tells the caller when a request head has gone out. Only outgoing heads that begin with the
// request's method and a space count, so the "CONNECT" sent to a proxy ahead of a "PUT" is passed
// over. An exception from the caller's function is swallowed and the transfer goes on.
int on_debug(CURL*, curl_infotype type, char* data, size_t size, void* user) noexcept {
  if (type != CURLINFO_HEADER_OUT) return 0;
  auto* transfer = static_cast<Transfer*>(user);
  try {
    std::string_view head(data, size);
    const std::string& method = transfer->request.method;
    // The size check comes first because head[method.size()] is read further on.
    if (head.size() > method.size() && head.compare(0, method.size(), method) == 0 &&
        head[method.size()] == ' ' && transfer->request.on_head_sent) {
      transfer->request.on_head_sent();
    }
  } catch (...) {
  }
  return 0;
}

// Checks what curl would otherwise send as given: the scheme, and header fields that could
// smuggle extra lines into the request.
std::optional<std::string> request_problem(const Request& request) {
  if (!starts_with_ignoring_case(request.url, "http://") &&
      !starts_with_ignoring_case(request.url, "https://")) {
    return "unsupported URL: only http and https addresses are accepted";
  }
  for (const Header& header : request.headers) {
    if (!is_header_name(header.name)) return "invalid header name '" + header.name + "'";
    if (!is_sendable_header_value(header.value)) {
      // The message names the header but not its value, which may be a credential.
      return "invalid value for header '" + header.name + "'";
    }
  }
  if (request.form && !is_sendable_header_value(request.form->content_type)) {
    return "invalid content type of the form's file";
  }
  return std::nullopt;
}

// Removes the complete query of the requested, the last used and the pending redirect address from
// an error text. It asks the handle for the latter two, so it must run before the handle is reset
// or given away.
std::string scrubbed(std::string description, CURL* handle, std::string_view url) {
  // Slots that stay empty do no harm, because replace_all ignores an empty search text.
  std::array<std::string, 3> queries = {query_of(url)};
  char* effective = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
    queries[1] = query_of(effective);
  }
  char* redirect = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect) {
    queries[2] = query_of(redirect);
  }
  for (const std::string& query : queries) replace_all(description, query, "[redacted]");
  return description;
}

}  // namespace

Status global_init() {
  // A static local is initialised once, even with several threads arriving together. The first
  // result is kept, so a failure is reported again on each later call.
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) return make_error(curl_easy_strerror(code));
  return {};
}

// Copies what fits: 10 bytes read through a buffer of 4 come as 4, 4, 2 and then 0, the end mark
// for curl. position_ never passes the size, so the subtraction cannot wrap.
Result<std::size_t> MemoryBody::read(std::span<char> out) {
  std::size_t count = std::min(out.size(), bytes_.size() - position_);
  std::memcpy(out.data(), bytes_.data() + position_, count);
  position_ += count;
  return count;
}

// Lets seek_body replay the body; bytes in memory can be replayed any number of times.
bool MemoryBody::rewind() {
  position_ = 0;
  return true;
}

std::optional<std::string_view> Response::header(std::string_view name) const {
  return find_header(headers, name);
}

Client::Client(std::chrono::seconds idle_limit) : idle_limit_(idle_limit) {}

Client::~Client() = default;

// Gives a pooled handle or a new one; the result is empty when curl cannot create one, which send
// checks.
CurlEasy Client::acquire() {
  std::vector<Idle> expired;
  CurlEasy handle;
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    // The predicate is true for expired handles, so these move to the front and `fresh` marks the
    // first one still usable. With a limit of 60 s and ages of 90, 70, 20 and 5 s, the first two
    // go and the one of 5 s is reused.
    auto fresh = std::stable_partition(idle_.begin(), idle_.end(), [&](const Idle& idle) {
      return now - idle.since >= idle_limit_;
    });
    std::move(idle_.begin(), fresh, std::back_inserter(expired));
    idle_.erase(idle_.begin(), fresh);
    if (!idle_.empty()) {
      // The back holds the handle returned last, whose connection is the likeliest to be still
      // open.
      handle = std::move(idle_.back().handle);
      idle_.pop_back();
    }
  }
  // Expired handles close their connections here, outside the lock.
  expired.clear();
  if (handle) {
    // Clears the options of the previous request but keeps the handle's live connections.
    curl_easy_reset(handle.get());
    return handle;
  }
  return CurlEasy(curl_easy_init());
}

void Client::release(CurlEasy handle) {
  std::lock_guard lock(mutex_);
  // With the pool full, the handle is not stored and is closed when the parameter is destroyed.
  if (idle_.size() >= kMaxIdleHandles) return;
  idle_.push_back({std::move(handle), Clock::now()});
}

// Blocks the calling thread until the transfer ends. Any complete final head makes a Response, so
// a 404 is a result and not an error; errors mean that no usable answer came.
Result<Response> Client::send(Request& request) {
  if (auto problem = request_problem(request)) return make_error(*problem);
  if (Status init = global_init(); !init) return make_error("HTTP set-up failed: " + init.error());
  CurlEasy handle = acquire();
  if (!handle) return make_error("HTTP set-up failed: no transfer handle");
  CURL* h = handle.get();

  // Curl keeps raw pointers to the transfer, the readers and the error buffer, so all of them must
  // live until the perform call has returned.
  Transfer transfer(request);
  BodyReader body_reader{&transfer, request.body};
  BodyReader form_reader{&transfer, request.form ? request.form->content : nullptr};
  std::array<char, CURL_ERROR_SIZE> error_text{};

  CurlHeaderList headers;
  auto add_header = [&](const std::string& line) {
    // On failure curl returns null and leaves the old list alone, so ownership changes hands only
    // after success. Releasing before the reset matters: the old pointer is part of the extended
    // list and must not be freed.
    curl_slist* extended = curl_slist_append(headers.get(), line.c_str());
    if (extended) {
      (void)headers.release();
      headers.reset(extended);
    }
    return extended != nullptr;
  };
  bool headers_ok = true;
  for (const Header& header : request.headers) {
    // "Name;" makes curl send the header with an empty value; "Name:" would remove it instead.
    headers_ok &= add_header(header.value.empty() ? header.name + ";" : header.name + ": " +
                                                                              header.value);
  }
  // No "Expect: 100-continue" round trip before the body.
  headers_ok &= add_header("Expect:");
  if (!headers_ok) return make_error("out of memory while building the request");

  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps a redirect from leading to another protocol, which the check of the first URL could not
  // prevent.
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Curl must not use signals for its timeouts in a program with several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text.data());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  // Keeps a proxy's reply to CONNECT away from on_header, where it would pass for the answer's
  // status.
  curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(h, CURLOPT_MAXAGE_CONN, static_cast<long>(idle_limit_.count()));
  curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferSize);
  // Zero leaves curl's own default connect limit in force.
  if (request.timeouts.connect.count() > 0) {
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.timeouts.connect.count()));
  }
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  // The progress callback is off by default, and the stall and answer limits depend on it.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  if (request.on_head_sent) {
    // Curl calls the debug function only in verbose mode, so both are set together and only when
    // someone listens.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, on_debug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &transfer);
  }

  CurlMime form;
  // The order decides: HEAD sends no body even if one is set, and a body takes precedence over a
  // form.
  if (request.method == "HEAD") {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else if (request.body) {
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, read_body);
    curl_easy_setopt(h, CURLOPT_READDATA, &body_reader);
    curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, seek_body);
    curl_easy_setopt(h, CURLOPT_SEEKDATA, &body_reader);
    // An upload is a PUT by default; another method replaces only the word in the request line.
    if (request.method != "PUT") {
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
  } else if (request.form) {
    form.reset(curl_mime_init(h));
    curl_mimepart* part = form ? curl_mime_addpart(form.get()) : nullptr;
    if (!part) return make_error("out of memory while building the form");
    curl_mime_name(part, request.form->field.c_str());
    curl_mime_filename(part, request.form->file_name.c_str());
    curl_mime_type(part, request.form->content_type.c_str());
    // The null argument is the clean-up callback; none is needed because form_reader lives in this
    // function.
    curl_mime_data_cb(part, static_cast<curl_off_t>(request.form->content->size()), read_body,
                      seek_body, nullptr, &form_reader);
    curl_easy_setopt(h, CURLOPT_MIMEPOST, form.get());
    if (request.method != "POST") {
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
  } else if (request.method != "GET") {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  const CURLcode code = curl_easy_perform(h);

  // A redirect that could not be followed is a failure, not the final answer.
  bool unfollowed_redirect = transfer.status >= 300 && transfer.status <= 399 &&
                             transfer.head_complete &&
                             find_header(transfer.headers, "location").has_value();
  Result<Response> outcome = make_error("");
  // A complete head is an answer even when the transfer failed later, as when a server replies 413
  // and closes during the upload. The last field of the Response tells whether curl finished
  // without error, and a partly read body is left out.
  if (transfer.head_complete && !(code != CURLE_OK && unfollowed_redirect)) {
    Response response{transfer.status, std::move(transfer.headers), {}, code == CURLE_OK};
    if (code == CURLE_OK) response.body = std::move(transfer.body);
    outcome = std::move(response);
  } else {
    std::string description;
    // Our own reason comes first, since curl would only report that a callback aborted. Curl's
    // detailed text is next, and the general text for the code is the last resort.
    if (!transfer.failure.empty()) {
      description = transfer.failure;
    } else if (code == CURLE_OK) {
      description = "the connection closed before an answer arrived";
    } else if (error_text[0] != '\0') {
      description = error_text.data();
    } else {
      description = curl_easy_strerror(code);
    }
    outcome = make_error(scrubbed(std::move(description), h, request.url));
  }
  // The form refers to the handle; it goes before the handle returns to the pool.
  curl_easy_setopt(h, CURLOPT_MIMEPOST, nullptr);
  form.reset();
  release(std::move(handle));
  return outcome;
}

// Codes missing from the table, such as 306, give nullopt. The views point to literals and stay
// valid.
std::optional<std::string_view> reason_phrase(long status) {
  switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 102: return "Processing";
    case 103: return "Early Hints";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 207: return "Multi-Status";
    case 208: return "Already Reported";
    case 226: return "IM Used";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 305: return "Use Proxy";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 418: return "I'm a teapot";
    case 421: return "Misdirected Request";
    case 422: return "Unprocessable Entity";
    case 423: return "Locked";
    case 424: return "Failed Dependency";
    case 425: return "Too Early";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 506: return "Variant Also Negotiates";
    case 507: return "Insufficient Storage";
    case 508: return "Loop Detected";
    case 510: return "Not Extended";
    case 511: return "Network Authentication Required";
    default: return std::nullopt;
  }
}

// 404 gives "404 Not Found"; 299 gives "299 <unknown status code>".
std::string status_line(long status) {
  return std::to_string(status) + " " +
         std::string(reason_phrase(status).value_or("<unknown status code>"));
}

// Copies valid UTF-8 unchanged and puts U+FFFD in place of broken parts, so the result is valid
// for any input. Each turn of the loop moves on by at least one byte.
std::string utf8_lossy(std::string_view bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The sequence length and the range its second byte must fall in.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms. They keep length 0,
    // like stray continuation bytes and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead == 0xE0) {
      // A second byte below 0xA0 would encode a character under U+0800 in too many bytes.
      length = 3, low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      length = 3;
    } else if (lead == 0xED) {
      // Above 0x9F lie the surrogates: ED A0 80 would be U+D800, which UTF-8 does not allow.
      length = 3, high = 0x9F;
    } else if (lead == 0xF0) {
      // Below 0x90 the character would lie under U+10000 and fit in three bytes.
      length = 4, low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      length = 4;
    } else if (lead == 0xF4) {
      // Above 0x8F the character would exceed U+10FFFF, the last one there is.
      length = 4, high = 0x8F;
    }
    // Replace the longest start of a valid sequence with one U+FFFD.
    std::size_t valid = length == 0 ? 0 : 1;
    // For E2 82 41 the byte 82 fits and 41 does not, so `valid` stops at 2: one replacement covers
    // E2 82, and the 'A' is read afresh.
    while (valid > 0 && valid < length && i + valid < bytes.size()) {
      const unsigned char next = byte(i + valid);
      const bool fits = valid == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
      if (!fits) break;
      ++valid;
    }
    if (length > 0 && valid == length) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out += kReplacement;
      i += std::max<std::size_t>(valid, 1);
    }
  }
  return out;
}

// Stricter than is_sendable_header_value: bytes from 0x80 up are refused too. An empty value
// passes.
bool is_plain_header_value(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c == '\t' || (c >= 0x20 && c <= 0x7E);
  });
}

std::string_view without_query(std::string_view url) {
  // npos is the largest value, so min picks whichever mark exists, and without either the whole
  // address is returned. The view points into the argument.
  return url.substr(0, std::min(url.find('?'), url.find('#')));
}

// Replaces each longer query value in the text, both as written in the address and decoded. For
// "k=abcd%2Fefgh" both "abcd%2Fefgh" and "abcd/efgh" disappear, while the parameter names stay
// readable.
std::string redact_query_values(std::string text, std::string_view url) {
  // Short values (flags, expiry seconds) carry no secret and would garble the text.
  constexpr std::size_t kShortestSecret = 8;
  const std::string query = query_of(url);
  std::string_view rest = query;
  while (!rest.empty()) {
    std::string_view pair = rest.substr(0, rest.find('&'));
    // Takes the '&' along with the pair; min covers the last pair, which has none. For "a=1&b=2"
    // this removes 4 characters, then 3.
    rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
    auto equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    // Only the first '=' separates, so padding at the end of a value belongs to the value.
    std::string_view value = pair.substr(equals + 1);
    if (value.size() < kShortestSecret) continue;
    replace_all(text, value, "[redacted]");
    std::string decoded = percent_decode(value);
    if (decoded.size() >= kShortestSecret) replace_all(text, decoded, "[redacted]");
  }
  return text;
}

}  // namespace nobra::http
