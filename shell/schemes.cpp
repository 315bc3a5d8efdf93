/*
 * Answers WebKit's requests for two custom schemes: the page's own assets, and local files inside
 * a configured scope. Page assets are looked up and answered directly, unless the byte route
 * claims the path. A local file request is checked on the main thread, then a worker opens the
 * file and reads any requested range into an AssetJob, and the main thread turns the finished job
 * into a response. The scope patterns are shared by reference count, so a running worker keeps
 * them alive.
 */
#include "shell/schemes.h"

#include <fcntl.h>
#include <gio/gunixinputstream.h>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "shell/assets.h"
#include "shell/byte_route.h"
#include "shell/media_server.h"

namespace nobra::schemes {

namespace {

// Largest slice answered for one Range request; media elements ask again for the rest.
constexpr std::uint64_t kMaxRangeSlice = 4u << 20;

// Drops a reference instead of deleting, since WebKit or a stream may still hold the object.
struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

void finish_with_error(WebKitURISchemeRequest* request, int status, const char* reason) {
  GObjectPtr<GInputStream> empty(g_memory_input_stream_new());
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(empty.get(), 0));
  webkit_uri_scheme_response_set_status(response.get(), status, reason);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Judges by the address of the document the view shows, not by the requested one. A request
// without a view, or from a view with no address yet, does not pass.
bool from_page_origin(WebKitURISchemeRequest* request) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
  return uri && is_page_origin(uri);
}

// Moves `content` into a heap string that the GBytes borrows and frees with its last reference, so
// the bytes are not copied again. `headers` may be null; otherwise the response takes ownership,
// and the caller must not free them.
void finish_with_bytes(WebKitURISchemeRequest* request, std::string content,
                       const std::string& mime_type, int status, SoupMessageHeaders* headers) {
  auto* buffer = new std::string(std::move(content));
  GBytes* bytes = g_bytes_new_with_free_func(
      buffer->data(), buffer->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
      buffer);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(bytes))));
  // The stream holds its own reference, so the bytes outlive this one.
  g_bytes_unref(bytes);
  webkit_uri_scheme_response_set_content_type(response.get(), mime_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
  if (headers) webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serve_page_asset(WebKitURISchemeRequest* request, const std::string& csp) {
  if (!from_page_origin(request)) {
    // The very first load of a window has no document yet; any other caller is foreign.
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    const char* current = view ? webkit_web_view_get_uri(view) : nullptr;
    if (current && *current && !g_str_has_prefix(current, "about:")) {
      finish_with_error(request, 403, "Forbidden");
      return;
    }
  }
  std::string key = webkit_uri_scheme_request_get_path(request);
  if (key.empty() || key == "/") key = "/index.html";
  auto asset = assets::find(key);
  if (!asset) {
    finish_with_error(request, 404, "Not Found");
    return;
  }
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Only HTML documents carry the policy, which is built for each document from its key.
  if (asset->mime_type == "text/html") {
    // The local media route is the application's own loopback server: its origin joins
    // media-src in every build.
    std::string origin = media_server::origin();
    std::string policy = origin.empty() ? csp : media_server::with_media_source(csp, origin);
    soup_message_headers_append(headers, "Content-Security-Policy",
                                assets::content_security_policy(policy, key).c_str());
  }
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  finish_with_bytes(request, std::move(asset->content), asset->mime_type, 200, headers);
}

// Guesses from the name alone: no content is passed, so the file is not read for it.
std::string guess_mime_type(const std::filesystem::path& path) {
  gboolean uncertain = FALSE;
  g_autofree char* type = g_content_type_guess(path.c_str(), nullptr, 0, &uncertain);
  g_autofree char* mime = type ? g_content_type_get_mime_type(type) : nullptr;
  return mime ? mime : "application/octet-stream";
}

// What a worker found for one asset: request; answered on the main thread.
struct AssetAnswer {
  // The defaults describe a refusal, so read_asset() can return an untouched answer when the file
  // cannot be opened or lies outside the scope.
  int status = 404;
  const char* reason = "Not Found";
  std::optional<AssetFile> whole;  // streamed from disk as WebKit reads
  std::string slice;               // the bytes of a Range answer
  std::uint64_t size = 0;
  std::uint64_t first = 0;
  std::string mime;
};

// Passed between threads without a lock: the main thread fills in the request fields before the
// worker starts, the worker writes `answer`, and the main thread reads it only after the task has
// returned.
struct AssetJob {
  std::filesystem::path path;
  std::string range_header;
  std::shared_ptr<const std::vector<std::string>> scope;
  AssetAnswer answer;
};

// Runs on a worker: opening a file may block (a slow disk), which the main thread never waits for.
AssetAnswer read_asset(const AssetJob& job) {
  AssetAnswer answer;
  auto file = open_asset(job.path, *job.scope);
  if (!file) return answer;
  answer.size = file->size();
  answer.mime = guess_mime_type(job.path);
  RangeRequest range = parse_range(job.range_header, answer.size);
  if (range.outcome == RangeOutcome::kUnsatisfiable) {
    answer.status = 416;
    answer.reason = nullptr;
    return answer;
  }
  if (range.outcome == RangeOutcome::kWhole) {
    answer.status = 200;
    answer.reason = nullptr;
    answer.whole.emplace(std::move(*file));
    return answer;
  }
  // Both ends are inclusive. "bytes=0-" on a file of 10485760 bytes parses to 0-10485759 and is
  // cut to 0-4194303, a slice of 4194304 bytes.
  std::uint64_t last = std::min(range.range.last, range.range.first + kMaxRangeSlice - 1);
  answer.slice.resize(last - range.range.first + 1);
  std::size_t filled = 0;
  // pread may return less than asked, so the loop continues at the offset reached so far.
  while (filled < answer.slice.size()) {
    ssize_t got = pread(file->fd(), answer.slice.data() + filled, answer.slice.size() - filled,
                        static_cast<off_t>(range.range.first + filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      answer.status = 500;
      answer.reason = "Read Failed";
      return answer;
    }
    if (got == 0) break;  // the file shrank meanwhile
    filled += static_cast<std::size_t>(got);
  }
  // Keeps only what was read, so that Content-Range is computed from the real length. An empty
  // slice becomes an error in finish_asset().
  answer.slice.resize(filled);
  answer.status = 206;
  answer.reason = nullptr;
  answer.first = range.range.first;
  return answer;
}

void finish_asset(WebKitURISchemeRequest* request, AssetAnswer& answer) {
  // These answers leave before any headers are allocated. A 416 goes on, because it must report
  // the file's size in Content-Range.
  if (answer.status >= 500 || answer.status == 404) {
    finish_with_error(request, answer.status, answer.reason);
    return;
  }
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Accept-Ranges", "bytes");
  if (answer.status == 416) {
    soup_message_headers_append(headers, "Content-Range",
                                ("bytes */" + std::to_string(answer.size)).c_str());
    finish_with_bytes(request, {}, answer.mime, 416, headers);
    return;
  }
  if (answer.whole) {
    // The descriptor passes to the stream, and TRUE makes the stream close it.
    GObjectPtr<GInputStream> stream(g_unix_input_stream_new(answer.whole->release(), TRUE));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.size)));
    webkit_uri_scheme_response_set_content_type(response.get(), answer.mime.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
    return;
  }
  if (answer.slice.empty()) {
    // No response takes the headers on this path, so they are freed here.
    soup_message_headers_unref(headers);
    finish_with_error(request, 500, "Read Failed");
    return;
  }
  // The last position is inclusive: 4194304 bytes from 0 in a file of 10485760 give "bytes
  // 0-4194303/10485760".
  std::uint64_t last = answer.first + answer.slice.size() - 1;
  soup_message_headers_append(headers, "Content-Range",
                              ("bytes " + std::to_string(answer.first) + "-" +
                               std::to_string(last) + "/" + std::to_string(answer.size))
                                  .c_str());
  finish_with_bytes(request, std::move(answer.slice), answer.mime, 206, headers);
}

void serve_local_file(WebKitURISchemeRequest* request,
                      std::shared_ptr<const std::vector<std::string>> scope) {
  // Stricter than for page assets: a window that has no document yet is refused as well.
  if (!from_page_origin(request)) {
    finish_with_error(request, 403, "Forbidden");
    return;
  }
  auto path = asset_path(webkit_uri_scheme_request_get_uri(request));
  if (!path) {
    finish_with_error(request, 400, "Bad Request");
    return;
  }
  SoupMessageHeaders* request_headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* range_header =
      request_headers ? soup_message_headers_get_one(request_headers, "Range") : nullptr;
  auto* job = new AssetJob{*path, range_header ? range_header : "", std::move(scope), {}};

  // The request stays referenced until the worker's answer is back on the main thread.
  GTask* task = g_task_new(
      nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) noexcept {
        auto* pending = static_cast<WebKitURISchemeRequest*>(data);
        auto* done = static_cast<AssetJob*>(g_task_get_task_data(G_TASK(result)));
        // The callback is noexcept, so an escaping exception would end the program.
        try {
          finish_asset(pending, done->answer);
        } catch (...) {
          finish_with_error(pending, 500, "Read Failed");
        }
        // Releases the reference taken when the task was created.
        g_object_unref(pending);
      },
      g_object_ref(request));
  // The task owns the job and frees it when it is itself destroyed, which is after the callback
  // above has used the answer.
  g_task_set_task_data(task, job, [](gpointer data) { delete static_cast<AssetJob*>(data); });
  g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) noexcept {
    auto* work = static_cast<AssetJob*>(data);
    try {
      work->answer = read_asset(*work);
    } catch (...) {
      work->answer = AssetAnswer{500, "Read Failed", std::nullopt, {}, 0, 0, {}};
    }
    // The value carries nothing; returning is what sends the task's callback back to the main
    // thread.
    g_task_return_boolean(running, TRUE);
  });
  // The running task keeps its own reference, so the creator's can go now.
  g_object_unref(task);
}

// Whether `text` matches a scope pattern; "**" may span folders.
bool glob_match(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  // Must come before the single star, which would read "**" as two stars that both stop at a
  // slash.
  if (pattern.starts_with("**")) {
    std::string_view rest = pattern.substr(2);
    if (rest.starts_with('/')) {
      // "**/" is any number of whole folders, none included.
      rest.remove_prefix(1);
      if (glob_match(rest, text)) return true;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' && glob_match(rest, text.substr(i + 1))) return true;
      }
      return false;
    }
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (glob_match(rest, text.substr(i))) return true;
    }
    return false;
  }
  if (pattern.front() == '*') {
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (glob_match(pattern.substr(1), text.substr(i))) return true;
      if (i < text.size() && text[i] == '/') break;
    }
    return false;
  }
  if (text.empty()) return false;
  // "?" stands for any one character except a slash.
  if (pattern.front() == '?' ? text.front() == '/' : pattern.front() != text.front()) return false;
  return glob_match(pattern.substr(1), text.substr(1));
}

}  // namespace

std::string page_url(std::string_view relative) {
  std::string url = std::string(kPageOrigin) + "/";
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  return url + std::string(relative);
}

bool is_page_origin(std::string_view uri) {
  std::string_view origin = kPageOrigin;
  if (uri.substr(0, origin.size()) != origin) return false;
  // The origin must be followed by a slash or nothing, or a longer host name beginning with the
  // same text would pass.
  return uri.size() == origin.size() || uri[origin.size()] == '/';
}

// Reads only the first range of a list. Text it cannot read gives a default RangeRequest, not an
// error. With size 1000, "bytes=900-2000" becomes 900-999 and "bytes=1000-" is unsatisfiable.
RangeRequest parse_range(std::string_view header, std::uint64_t size) {
  constexpr std::string_view kPrefix = "bytes=";
  if (header.substr(0, kPrefix.size()) != kPrefix) return {};
  std::string_view spec = header.substr(kPrefix.size());
  spec = spec.substr(0, spec.find(','));
  while (!spec.empty() && spec.front() == ' ') spec.remove_prefix(1);
  while (!spec.empty() && spec.back() == ' ') spec.remove_suffix(1);
  auto dash = spec.find('-');
  if (dash == std::string_view::npos) return {};
  auto number = [](std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be a number that fits: "12x" stops before the end, and an overflow sets
    // `ec`.
    return ec == std::errc() && end == text.data() + text.size();
  };
  std::string_view first_text = spec.substr(0, dash), last_text = spec.substr(dash + 1);
  std::uint64_t first = 0, last = 0;
  if (first_text.empty()) {
    // A suffix: the last N bytes.
    if (!number(last_text, last)) return {};
    if (last == 0 || size == 0) return {RangeOutcome::kUnsatisfiable, {}};
    // A suffix longer than the file means all of it. With size 1000, "bytes=-200" gives 800-999.
    std::uint64_t count = std::min(last, size);
    return {RangeOutcome::kPartial, {size - count, size - 1}};
  }
  if (!number(first_text, first)) return {};
  if (last_text.empty()) {
    last = size ? size - 1 : 0;
  } else if (!number(last_text, last) || last < first) {
    return {};
  }
  // Also catches an empty file, so `size - 1` below cannot wrap around.
  if (first >= size) return {RangeOutcome::kUnsatisfiable, {}};
  return {RangeOutcome::kPartial, {first, std::min(last, size - 1)}};
}

std::optional<std::filesystem::path> asset_path(std::string_view uri) {
  constexpr std::string_view kPrefix = "asset://localhost/";
  if (uri.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  std::string encoded(uri.substr(kPrefix.size()));
  // Cut before decoding, so that an escaped "?" or "#" stays part of the file name.
  encoded = encoded.substr(0, encoded.find_first_of("?#"));
  g_autofree char* decoded = g_uri_unescape_string(encoded.c_str(), nullptr);
  // Decoding gives null for a malformed escape or an escaped zero byte.
  if (!decoded || !*decoded) return std::nullopt;
  std::filesystem::path path(decoded);
  if (!path.is_absolute()) path = "/" / path;
  // Folds ".." away before the scope is matched: "/home/a/../b" becomes "/home/b".
  return path.lexically_normal();
}

// One matching pattern is enough, and an empty scope admits nothing.
bool in_asset_scope(std::string_view path, const std::vector<std::string>& scope) {
  return std::any_of(scope.begin(), scope.end(),
                     [&](const std::string& pattern) { return glob_match(pattern, path); });
}

AssetFile::~AssetFile() {
  if (fd_ >= 0) close(fd_);
}

AssetFile& AssetFile::operator=(AssetFile&& other) noexcept {
  // Without this test, self-assignment would close the descriptor it is about to keep.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    size_ = other.size_;
    fd_ = other.release();
  }
  return *this;
}

std::optional<AssetFile> open_asset(const std::filesystem::path& path,
                                    const std::vector<std::string>& scope) {
  // The first check is on the name as requested, so a path outside the scope is not even opened.
  if (!path.is_absolute() || !in_asset_scope(path.string(), scope)) return std::nullopt;
  // Non-blocking, so a FIFO or a device answers at once instead of holding the caller.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  // Owns the descriptor from here on, so each early return below closes it.
  AssetFile file(fd, 0);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // The file actually opened, links resolved, must lie in the scope too.
  std::error_code error;
  // Asks the descriptor, not the path, so a link changed after the open cannot alter the answer.
  auto real = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
  if (error || !in_asset_scope(real.string(), scope)) return std::nullopt;
  // The flag was needed only for opening; later reads get an ordinary descriptor.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::optional<AssetFile>(std::in_place, file.release(),
                                  static_cast<std::uint64_t>(info.st_size));
}

void register_schemes(WebKitWebContext* context, const AppConfig& config) {
  // WebKit keeps this pointer as user data after the function returns, so it is a heap copy, freed
  // by the destroy callback.
  auto* csp = new std::string(config.csp);
  webkit_web_context_register_uri_scheme(
      context, kPageScheme,
      [](WebKitURISchemeRequest* request, gpointer data) {
        if (byte_route::handles(webkit_uri_scheme_request_get_path(request))) {
          byte_route::serve(request);
        } else {
          serve_page_asset(request, *static_cast<std::string*>(data));
        }
      },
      csp, [](gpointer data) { delete static_cast<std::string*>(data); });
  // Each request copies the inner shared_ptr into its job, so the patterns outlive this holder
  // while a worker still needs them.
  auto* scope = new std::shared_ptr<const std::vector<std::string>>(
      std::make_shared<const std::vector<std::string>>(config.asset_scope));
  webkit_web_context_register_uri_scheme(
      context, kAssetScheme,
      [](WebKitURISchemeRequest* request, gpointer data) {
        serve_local_file(request,
                         *static_cast<std::shared_ptr<const std::vector<std::string>>*>(data));
      },
      scope,
      [](gpointer data) {
        delete static_cast<std::shared_ptr<const std::vector<std::string>>*>(data);
      });

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure keeps loads from these schemes from counting as mixed content, and CORS-enabled lets
  // requests cross between origins under CORS rules.
  for (const char* scheme : {kPageScheme, kAssetScheme}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
}

}  // namespace nobra::schemes
