/*
 * Sends HTTP requests through libcurl, with each request's state gathered in one Transfer object.
 * Client::send checks the request, takes a handle from the locked pool, lets Transfer::configure
 * set the options, runs curl and has Transfer::outcome judge what the callbacks collected. The
 * callbacks run inside the perform call and stop it by their return value when a time limit
 * passes, the body cannot be read or the application quits. The handle is reset and pooled only
 * after the outcome is taken, because the error text is built with addresses the handle still
 * holds.
 */
#include "src/http/http.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "src/shutdown.h"

namespace nobra::http {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kMaxRedirects = 10;
constexpr std::size_t kMaxIdleHandles = 32;
constexpr long kUploadBufferSize = 256 * 1024;

// Only ASCII letters, digits and the listed marks pass; a byte of 0x80 or above matches none of
// them.
bool is_token_char(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return c != '\0' && std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_header_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), is_token_char);
}

// What a header value may carry on the wire: no control character but tab, so no value can
// end its line early and smuggle in another header.
bool is_sendable_header_value(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char ch) {
    // Without the cast a byte such as 0xC3 could be negative and be refused as a control
    // character.
    auto c = static_cast<unsigned char>(ch);
    return (c < 0x20 && c != '\t') || c == 0x7F;
  });
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The size test guards the comparison, which reads b for the whole length of a.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

// Returns the first field of that name as a view into the vector, so it must be used before the
// headers are moved or cleared.
std::optional<std::string_view> find_header(const std::vector<Header>& headers,
                                            std::string_view name) {
  for (const Header& h : headers) {
    if (equals_ignoring_case(h.name, name)) return std::string_view(h.value);
  }
  return std::nullopt;
}

// Line ends count as blanks, so header_line can recognise the line that ends a head by its being
// empty after trimming.
std::string_view trim_blanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// 2000 ms reads "2 s" and 2500 ms reads "2500 ms", so nothing is rounded.
std::string describe(std::chrono::milliseconds span) {
  if (span.count() % 1000 == 0) return std::to_string(span.count() / 1000) + " s";
  return std::to_string(span.count()) + " ms";
}

// Checks what curl would otherwise send as given: the scheme, and header fields that could
// smuggle extra lines into the request.
std::optional<std::string> request_problem(const Request& request) {
  const std::string_view url = request.url;
  // substr stops at the end of a shorter address, so "ftp" is compared as it is and fails on its
  // length.
  if (!equals_ignoring_case(url.substr(0, 7), "http://") &&
      !equals_ignoring_case(url.substr(0, 8), "https://")) {
    return "unsupported URL: only http and https addresses are accepted";
  }
  for (const Header& header : request.headers) {
    if (!is_header_name(header.name)) return "invalid header name '" + header.name + "'";
    if (!is_sendable_header_value(header.value)) {
      return "invalid value for header '" + header.name + "'";
    }
  }
  // (curl escapes quotes and line breaks in the form's file name itself.)
  if (request.form && !is_sendable_header_value(request.form->content_type)) {
    return "invalid content type of the form's file";
  }
  return std::nullopt;
}

// Where curl pulls body bytes from: the request body or the form's file.
struct Transfer;
// The user pointer of read_body and seek_body: `source` supplies the bytes, `transfer` receives
// the failure text and the restart of the clocks.
struct BodyReader {
  Transfer* transfer;
  BodySource* source;
};

// Everything one request keeps while curl runs it. Callbacks reach it through their user
// pointer; none of them lets an exception out.
struct Transfer {
  // Must stay ahead of the two readers: members are initialised in the order of declaration, and
  // their initialisers use it.
  Request& request;
  // The readers hold `this`, and curl is given pointers into this object too, so a Transfer must
  // stay where it was built.
  BodyReader body_reader{this, request.body};
  BodyReader form_reader{this, request.form ? request.form->content : nullptr};
  // Curl does not copy the list, so it has to live until the transfer is over.
  CurlHeaderList header_list;
  CurlMime form;
  // Starts zeroed, so a first character other than zero shows that curl wrote a description.
  std::array<char, CURL_ERROR_SIZE> error_text{};

  // Time limits.
  Clock::time_point last_progress = Clock::now();
  // Empty until the whole body has been sent; the answer limit is measured from this moment.
  std::optional<Clock::time_point> body_handed_over;
  // Starting at -1 makes the first report differ from the stored counts and so count as progress.
  curl_off_t last_up = -1;
  curl_off_t last_down = -1;

  // The answer.
  long status = 0;
  std::vector<Header> headers;
  // True once the head of a final answer has ended; outcome() then prefers the answer to an error.
  bool head_complete = false;
  std::string body;
  std::string failure;           // why we stopped the transfer ourselves
  bool ran_out_of_time = false;  // `failure` is one of our time limits

  explicit Transfer(Request& r) : request(r) {}

  // A redirect repeats the request from the start.
  void start_round() {
    // The time spent on the previous round must not count against the limits of this one.
    last_progress = Clock::now();
    body_handed_over.reset();
    head_complete = false;
  }

  // Error bodies are kept in every case; only those of 2xx answers can be dropped.
  bool keeps_body() const { return request.keep_success_body || status < 200 || status > 299; }

  // Answers false to stop the transfer, with `failure` saying why.
  bool check_limits(curl_off_t up_total, curl_off_t up_now, curl_off_t down_now) {
    const auto now = Clock::now();
    // Movement in either direction restarts the stall clock, including counters that fall back for
    // a new round.
    if (up_now != last_up || down_now != last_down) {
      last_up = up_now;
      last_down = down_now;
      last_progress = now;
    }
    const Timeouts& limits = request.timeouts;
    const curl_off_t expected_up =
        request.body ? static_cast<curl_off_t>(request.body->size()) : up_total;
    // For a body of 500 bytes, 200 sent means uploading and 500 sent means waiting for the answer.
    // Without a body, curl's total decides.
    const bool body_sent = up_now >= expected_up;
    // The body is being sent again, so the earlier hand-over time no longer applies.
    if (!body_sent) body_handed_over.reset();
    if (!head_complete && body_sent) {
      if (!body_handed_over) body_handed_over = now;
      if (limits.answer.count() > 0 && now - *body_handed_over > limits.answer) {
        failure = "no answer within " + describe(limits.answer) + " after the request was sent";
        ran_out_of_time = true;
        return false;
      }
      // While the server prepares its answer silence is expected, so only the answer limit
      // applies.
      return true;
    }
    // Guards the upload before the head and the download after it; zero switches the limit off.
    if (limits.stall.count() > 0 && now - last_progress > limits.stall) {
      failure = head_complete
                    ? "the answer stalled: nothing arrived for " + describe(limits.stall)
                    : "the upload stalled: nothing was sent for " + describe(limits.stall);
      ran_out_of_time = true;
      return false;
    }
    return true;
  }

  // Sorts one raw line into four cases: status line, end of head, continuation, field. A status
  // line discards what came before, so redirects and 1xx heads leave no fields behind.
  void header_line(std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
      // "HTTP/1.1 204 No Content": three digits after the first space.
      status = 0;
      // Without a space find gives npos, and adding 1 wraps to 0: the loop then meets the 'H' and
      // the status stays 0. For a 204 the value grows 2, 20, 204.
      for (char c : line.substr(line.find(' ') + 1, 3)) {
        if (c < '0' || c > '9') {
          status = 0;
          break;
        }
        status = status * 10 + (c - '0');
      }
      headers.clear();
      head_complete = false;
    } else if (trim_blanks(line).empty()) {
      // The blank line ends a head; 1xx heads are not the answer.
      if (status >= 200) head_complete = true;
    } else if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
      // A continued field is joined to its first line by a single space.
      headers.back().value += ' ';
      headers.back().value += trim_blanks(line);
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      // Split at the first colon, so colons inside the value survive.
      headers.push_back(
          {std::string(line.substr(0, colon)), std::string(trim_blanks(line.substr(colon + 1)))});
    }
  }

  // Curl returns null when it cannot extend the list and leaves the old one intact, which
  // header_list then still owns.
  bool add_header_line(const std::string& line) {
    curl_slist* extended = curl_slist_append(header_list.get(), line.c_str());
    if (!extended) return false;
    (void)header_list.release();
    // The old pointer was released first, as it is now part of the extended list; resetting
    // without that would free the list in use.
    header_list.reset(extended);
    return true;
  }

  // Must succeed before the transfer runs. On failure the handle may be partly set up, and send
  // resets it either way.
  Status configure(CURL* h, std::chrono::seconds idle_limit);
  // Call it once, after the transfer: it moves the headers and body out, and it needs the handle
  // not yet reset.
  Result<Response> outcome(CURL* h, CURLcode code);
};

// A count of 0 ends the body, so an error has to return the abort code instead. The reason is
// stored first, because curl by itself would only report an aborted callback.
size_t read_body(char* buffer, size_t size, size_t count, void* user) noexcept {
  auto* reader = static_cast<BodyReader*>(user);
  try {
    auto read = reader->source->read(std::span<char>(buffer, size * count));
    if (read) return *read;
    reader->transfer->failure = "failed to read the request body: " + read.error();
  } catch (const std::exception& e) {
    reader->transfer->failure = std::string("failed to read the request body: ") + e.what();
  } catch (...) {
    reader->transfer->failure = "failed to read the request body";
  }
  return CURL_READFUNC_ABORT;
}

// Used when curl has to repeat the body, as on some redirects. Only offset 0 from the start is
// accepted, and the clocks restart only after the source has really rewound.
int seek_body(void* user, curl_off_t offset, int origin) noexcept {
  auto* reader = static_cast<BodyReader*>(user);
  try {
    if (offset != 0 || origin != SEEK_SET || !reader->source->rewind()) {
      return CURL_SEEKFUNC_CANTSEEK;
    }
    reader->transfer->start_round();
    return CURL_SEEKFUNC_OK;
  } catch (...) {
    return CURL_SEEKFUNC_FAIL;
  }
}

size_t on_header(char* data, size_t size, size_t count, void* user) noexcept {
  try {
    static_cast<Transfer*>(user)->header_line(std::string_view(data, size * count));
    return size * count;
  } catch (...) {
    // Any count other than the one offered makes curl stop the transfer.
    return 0;
  }
}

size_t on_body(char* data, size_t size, size_t count, void* user) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  try {
    // Dropped bytes are still reported as taken; a smaller count would abort the transfer.
    if (transfer->keeps_body()) transfer->body.append(data, size * count);
    return size * count;
  } catch (...) {
    transfer->failure = "out of memory while reading the answer";
    return 0;
  }
}

// Curl calls this regularly, even when no data moves, and stops on a non-zero result. A stop for
// shutdown sets no `failure`, so if no answer has come, outcome() reports curl's own text and not
// a timeout.
int on_progress(void* user, curl_off_t, curl_off_t down_now, curl_off_t up_total,
                curl_off_t up_now) noexcept {
  try {
    // A quitting application stops its transfers at once.
    if (shutdown::requested()) return 1;
    return static_cast<Transfer*>(user)->check_limits(up_total, up_now, down_now) ? 0 : 1;
  } catch (...) {
    return 1;
  }
}

// Sees each request head as it leaves (a proxy's CONNECT is not the request).
int on_debug(CURL*, curl_infotype type, char* data, size_t size, void* user) noexcept {
  if (type != CURLINFO_HEADER_OUT) return 0;
  auto* transfer = static_cast<Transfer*>(user);
  try {
    const std::string_view head(data, size);
    const std::string& method = transfer->request.method;
    // For a "POST" the head must begin with "POST "; the longer size is checked first, so the
    // character after the method exists.
    if (head.size() > method.size() && head.substr(0, method.size()) == method &&
        head[method.size()] == ' ') {
      // No check for an empty function is needed: configure installs this callback only when
      // on_head_sent is set.
      transfer->request.on_head_sent();
    }
  } catch (...) {
  }
  return 0;
}

// Builds the header list, then sets every option on a handle that carries none from earlier
// requests. Curl copies strings such as the URL, but it keeps plain pointers to the header list,
// the error buffer and this object.
Status Transfer::configure(CURL* h, std::chrono::seconds idle_limit) {
  bool listed = true;
  for (const Header& header : request.headers) {
    // "Name;" is curl's way to send a header with an empty value.
    listed &= add_header_line(header.value.empty() ? header.name + ";"
                                                   : header.name + ": " + header.value);
  }
  // No "Expect: 100-continue" round trip before the body.
  listed &= add_header_line("Expect:");
  if (!listed) return make_error("out of memory while building the request");

  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Holds redirects to the same two protocols as the first address.
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Curl's use of signals for timeouts does not suit a program with several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text.data());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, header_list.get());
  // Otherwise a proxy's reply to CONNECT would reach header_line as if it were the answer.
  curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  // The same limit that acquire() applies to pooled handles, here for the single connections
  // inside them.
  curl_easy_setopt(h, CURLOPT_MAXAGE_CONN, static_cast<long>(idle_limit.count()));
  curl_easy_setopt(h, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferSize);
  // Without a limit of our own, curl's default connect timeout stays in force.
  if (request.timeouts.connect.count() > 0) {
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(request.timeouts.connect.count()));
  }
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  // Switches the progress callback on; without it neither time limit nor shutdown would be
  // noticed.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
  if (request.on_head_sent) {
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, on_debug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
  }

  // The method curl would use by itself for the chosen kind of request. Only a different one is
  // set by name: a body sent with "POST" differs from "PUT" and is overridden, a form sent with
  // "POST" is not.
  const char* default_method = "GET";
  // HEAD wins over a body, and a body wins over a form.
  if (request.method == "HEAD") {
    default_method = "HEAD";
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else if (request.body) {
    default_method = "PUT";
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, read_body);
    curl_easy_setopt(h, CURLOPT_READDATA, &body_reader);
    curl_easy_setopt(h, CURLOPT_SEEKFUNCTION, seek_body);
    curl_easy_setopt(h, CURLOPT_SEEKDATA, &body_reader);
  } else if (request.form) {
    default_method = "POST";
    form.reset(curl_mime_init(h));
    curl_mimepart* part = form ? curl_mime_addpart(form.get()) : nullptr;
    if (!part) return make_error("out of memory while building the form");
    curl_mime_name(part, request.form->field.c_str());
    curl_mime_filename(part, request.form->file_name.c_str());
    curl_mime_type(part, request.form->content_type.c_str());
    // The form's file goes through the same callbacks as a plain body, with form_reader as their
    // user pointer. The null argument means that curl has nothing to clean up.
    curl_mime_data_cb(part, static_cast<curl_off_t>(request.form->content->size()), read_body,
                      seek_body, nullptr, &form_reader);
    curl_easy_setopt(h, CURLOPT_MIMEPOST, form.get());
  }
  if (request.method != default_method) {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  return {};
}

Result<Response> Transfer::outcome(CURL* h, CURLcode code) {
  // A redirect that could not be followed is a failure, not the final answer.
  const bool unfollowed_redirect = code != CURLE_OK && status >= 300 && status <= 399 &&
                                   find_header(headers, "location").has_value();
  if (head_complete && !unfollowed_redirect) {
    // The head arrived: that is the answer, even when its body could not be read whole.
    Response response{status, std::move(headers), {}};
    // A body cut short is left out, so the caller sees an empty one and not a fragment.
    if (code == CURLE_OK) response.body = std::move(body);
    return response;
  }
  std::string description;
  // From the most exact reason to the most general: our own, a connection closed without an
  // answer, curl's detailed text, curl's text for the code.
  if (!failure.empty()) {
    description = failure;
  } else if (code == CURLE_OK) {
    description = "the connection closed before an answer arrived";
  } else if (error_text[0] != '\0') {
    description = error_text.data();
  } else {
    description = curl_easy_strerror(code);
  }
  // curl's descriptions name hosts, not queries; this keeps it so, redirects included.
  description = redact_query(std::move(description), request.url);
  // After redirects the failing address can differ from the requested one, so the last used and
  // the pending address are treated as well.
  for (CURLINFO info : {CURLINFO_EFFECTIVE_URL, CURLINFO_REDIRECT_URL}) {
    char* url = nullptr;
    if (curl_easy_getinfo(h, info, &url) == CURLE_OK && url) {
      description = redact_query(std::move(description), url);
    }
  }
  // When we stopped the transfer, only our own flag decides: a body that failed to read gives
  // kOther, a passed stall limit kTimedOut. Otherwise curl's code decides, for example after a
  // connect timeout.
  const bool timed_out = failure.empty() ? code == CURLE_OPERATION_TIMEDOUT : ran_out_of_time;
  return make_error(std::move(description), timed_out ? ErrorCode::kTimedOut : ErrorCode::kOther);
}

}  // namespace

Status global_init() {
  // Initialised once, also under concurrent calls; later calls return the remembered result, a
  // failure included.
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) return make_error(curl_easy_strerror(code));
  return {};
}

// Returns 0 once everything is read, which read_body hands to curl as the end of the body.
Result<std::size_t> MemoryBody::read(std::span<char> out) {
  std::size_t count = std::min(out.size(), bytes_.size() - position_);
  std::memcpy(out.data(), bytes_.data() + position_, count);
  position_ += count;
  return count;
}

bool MemoryBody::rewind() {
  position_ = 0;
  return true;
}

// The view lives only as long as this Response keeps its headers unchanged.
std::optional<std::string_view> Response::header(std::string_view name) const {
  return find_header(headers, name);
}

Client::Client(std::chrono::seconds idle_limit) : idle_limit_(idle_limit) {}

Client::~Client() = default;

CurlEasy Client::acquire() {
  std::vector<Idle> expired;
  CurlEasy handle;
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    // Expired handles are sorted to the front and the others keep their order, so the one returned
    // last remains at the back.
    auto fresh = std::stable_partition(idle_.begin(), idle_.end(), [&](const Idle& idle) {
      return now - idle.since >= idle_limit_;
    });
    std::move(idle_.begin(), fresh, std::back_inserter(expired));
    idle_.erase(idle_.begin(), fresh);
    if (!idle_.empty()) {
      // Takes the most recently used handle, whose connections have had the least time to be
      // closed by the server.
      handle = std::move(idle_.back().handle);
      idle_.pop_back();
    }
  }
  // Expired handles close their connections here, outside the lock.
  expired.clear();
  // May still leave the handle empty if curl cannot create one; send checks for that.
  if (!handle) handle.reset(curl_easy_init());
  return handle;
}

void Client::release(CurlEasy handle) {
  std::lock_guard lock(mutex_);
  // A handle that finds the pool full is closed when the parameter goes away.
  if (idle_.size() < kMaxIdleHandles) idle_.push_back({std::move(handle), Clock::now()});
}

// Blocks until the transfer ends. An HTTP error status comes back as a Response; errors are for
// invalid requests, failed set-up and transfers without a usable answer.
Result<Response> Client::send(Request& request) {
  if (auto problem = request_problem(request)) return make_error(*problem);
  if (Status init = global_init(); !init) return make_error("HTTP set-up failed: " + init.error());
  CurlEasy handle = acquire();
  if (!handle) return make_error("HTTP set-up failed: no transfer handle");

  Transfer transfer(request);
  // A placeholder, replaced in both branches below.
  Result<Response> outcome = make_error("");
  if (Status configured = transfer.configure(handle.get(), idle_limit_); !configured) {
    // The handle is not lost when configuring fails; it takes the same way back to the pool.
    outcome = std::move(configured).take_error();
  } else {
    const CURLcode code = curl_easy_perform(handle.get());
    outcome = transfer.outcome(handle.get(), code);
  }
  // The handle keeps its connections for the next request but nothing of this one.
  curl_easy_reset(handle.get());
  release(std::move(handle));
  return outcome;
}

}  // namespace nobra::http
