/*
 * Fetches an update over curl, reads its manifest and writes the new executable. http_get checks
 * the address and makes one get_once request per redirect hop; during a request curl calls back
 * into a Transfer, which gathers the body, enforces the size limit and informs the observer.
 * read_manifest turns the fetched text into an UpdateOffer. Once the package is there and its
 * signed comment is verified, check_release_binding ties that comment to the offer, and this must
 * come before install_executable, which itself looks only at the first four bytes.
 */
#include "shell/addons/update_source.h"

#include <curl/curl.h>
#include <glib.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>

#include "shell/addons/atomic_file.h"
#include "shell/addons/semver.h"

namespace nobra::addons {

namespace {

constexpr long kConnectTimeoutSeconds = 30;
// A transfer is given up when it stays below one byte a second for this long. There is no limit on
// the total time, so a slow but moving download can finish.
constexpr long kStallSeconds = 60;

constexpr int kMaxRedirects = 5;

// The parts of an address that decide whether two addresses reach the same server. same_origin
// compares plain text, so both sides must come from uri_parts, which evens out case and default
// ports.
struct UriParts {
  std::string scheme;
  std::string host;
  int port = -1;
  std::string path;

  bool same_origin(const UriParts& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
  }
};

std::optional<UriParts> uri_parts(std::string_view url) {
  GError* error = nullptr;
  std::string text(url);
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, &error);
  if (!uri) {
    g_clear_error(&error);
    return std::nullopt;
  }
  UriParts parts{g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "",
                 g_uri_get_host(uri) ? g_uri_get_host(uri) : "", g_uri_get_port(uri),
                 g_uri_get_path(uri)};
  g_uri_unref(uri);
  for (auto& c : parts.scheme) c = g_ascii_tolower(c);
  for (auto& c : parts.host) c = g_ascii_tolower(c);
  if (parts.port < 0) parts.port = parts.scheme == "https" ? 443 : parts.scheme == "http" ? 80 : -1;
  return parts;
}

bool is_loopback_host(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  // 127.0.0.0/8, written as four decimal numbers.
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (!g_ascii_isdigit(c)) {
      return false;
    }
  }
  return dots == 3;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// What curl's callbacks share during one request. It lives on get_once's stack and borrows the
// handle and the observer, so it must not outlive that call.
struct Transfer {
  CURL* curl = nullptr;
  const TransferObserver* observer = nullptr;
  std::size_t max_bytes = 0;
  std::string body;
  bool started = false;
  bool too_large = false;

  bool success_status() {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300;
  }

  void start() {
    // Set before the early return, so that an error or redirect answer also counts as started and
    // this runs once per request.
    started = true;
    if (!observer->on_started || !success_status()) return;
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // curl gives -1 when the server announced no length; the observer then gets nothing instead of
    // a size.
    observer->on_started(length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
  }
};

// Returning fewer bytes than were handed over makes curl end the transfer with a write error.
// Exceptions, from the observer's callbacks too, are turned into that same result because they
// must not pass through curl's C code.
size_t on_body(char* data, size_t size, size_t count, void* user) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  try {
    if (!transfer->started) transfer->start();
    // Checked before appending, so the body never grows past the limit: with a limit of 10 and 8
    // bytes held, a piece of 2 is taken and a piece of 3 ends the transfer.
    if (transfer->body.size() + bytes > transfer->max_bytes) {
      transfer->too_large = true;
      return 0;
    }
    transfer->body.append(data, bytes);
    if (transfer->observer->on_chunk && transfer->success_status()) {
      transfer->observer->on_chunk(bytes);
    }
  } catch (...) {
    return 0;
  }
  return bytes;
}

// curl calls this repeatedly, also while no data arrives, so a stalled download can be cancelled
// too. A nonzero result aborts with CURLE_ABORTED_BY_CALLBACK.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  const std::atomic<bool>* cancel = transfer->observer->cancel;
  return cancel && cancel->load() ? 1 : 0;
}

// A missing key and a value that is not a string both count as absent, so a wrongly typed optional
// field does not fail the manifest.
std::optional<std::string> optional_text(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

Json UpdateOffer::to_page() const {
  return Json{{"version", version},
              {"currentVersion", current_version},
              {"date", date ? Json(*date) : Json(nullptr)},
              {"body", body ? Json(*body) : Json(nullptr)}};
}

Status check_update_url(std::string_view url) {
  auto parts = uri_parts(url);
  if (!parts || parts->host.empty()) return make_error("The update address is not a valid URL");
  if (parts->scheme == "https") return {};
  if (parts->scheme == "http" && is_loopback_host(parts->host)) return {};
  return make_error("Updates are only fetched over HTTPS");
}

Result<std::optional<UpdateOffer>> read_manifest(std::string_view text,
                                                 std::string_view current_version,
                                                 std::string_view platform) {
  // Without exceptions, text that is not JSON gives a discarded value, which the next check
  // refuses because it is no object.
  Json manifest = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!manifest.is_object()) return make_error("The update manifest is not a JSON object");
  auto offered_text = optional_text(manifest, "version");
  auto offered = offered_text ? parse_version(*offered_text) : std::nullopt;
  if (!offered) return make_error("The update manifest has no valid version");
  auto current = parse_version(current_version);
  if (!current) return make_error("The running version is not a valid version");
  // Decided before the packages are looked at: a manifest that offers the running version or an
  // older one means no update, even if it lists nothing for this platform.
  if (compare_versions(*offered, *current) <= 0) return std::optional<UpdateOffer>();

  const Json& platforms = manifest.value("platforms", Json::object());
  auto entry = platforms.is_object() ? platforms.find(std::string(platform)) : platforms.end();
  if (!platforms.is_object() || entry == platforms.end() || !entry->is_object()) {
    return make_error("The update has no package for " + std::string(platform));
  }
  auto url = optional_text(*entry, "url");
  auto signature = optional_text(*entry, "signature");
  if (!url || !signature) {
    return make_error("The update's package for " + std::string(platform) +
                      " needs a url and a signature");
  }
  std::string version = *offered_text;
  // Kept without its "v" because check_release_binding compares versions as text: "v1.3.0" is
  // stored as "1.3.0".
  if (!version.empty() && (version[0] == 'v' || version[0] == 'V')) version.erase(0, 1);
  return std::optional<UpdateOffer>(
      UpdateOffer{version, std::string(current_version), optional_text(manifest, "pub_date"),
                  optional_text(manifest, "notes"), *url, *signature});
}

std::string offered_file_name(std::string_view url) {
  auto parts = uri_parts(url);
  if (!parts) return {};
  std::string_view path = parts->path;
  path = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  std::string segment(path);
  g_autofree char* decoded = g_uri_unescape_string(segment.c_str(), nullptr);
  return decoded ? decoded : "";
}

Status check_release_binding(std::string_view trusted_comment, const UpdateOffer& offer) {
  std::optional<std::string_view> version, file;
  while (!trusted_comment.empty()) {
    auto end = trusted_comment.find_first_of("\t ");
    std::string_view field = trusted_comment.substr(0, end);
    // When a field is repeated, the last one counts. Two separators in a row give an empty field,
    // which matches neither prefix.
    if (field.starts_with("version:")) version = field.substr(8);
    if (field.starts_with("file:")) file = field.substr(5);
    if (end == std::string_view::npos) break;
    trusted_comment.remove_prefix(end + 1);
  }
  if (version && (version->starts_with('v') || version->starts_with('V')))
    version->remove_prefix(1);
  if (!version || *version != offer.version) {
    return make_error("The update's signature is not for version " + offer.version);
  }
  std::string name = offered_file_name(offer.url);
  // A missing field is refused just like a wrong one.
  if (!file || name.empty() || *file != name) {
    return make_error("The update's signature is not for the file offered");
  }
  return {};
}

namespace {

// One request without following redirects; a redirect's target comes back in `location`.
Result<HttpResponse> get_once(const std::string& url, bool plain_loopback, std::size_t max_bytes,
                              const TransferObserver& observer, std::string& location) {
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return make_error("Could not start a download");

  Transfer transfer{curl.get(), &observer, max_bytes, {}, false, false};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  // Plain HTTP stays off unless the first address used it, which http_get allows for loopback
  // hosts only.
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, plain_loopback ? "http,https" : "https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  // Requests run on a worker thread, and without this curl may use signals for timeouts, which is
  // unsafe with several threads.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Nobra updater");
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);
  // curl calls on_progress only while this is off; without it cancelling would have no effect.
  curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);

  CURLcode code = curl_easy_perform(curl.get());
  // Must be asked before the result code: stopping in on_body reaches us as a general write error,
  // which would read as an unreachable server.
  if (transfer.too_large) return make_error("The update server sent more than expected");
  if (code == CURLE_ABORTED_BY_CALLBACK) return make_error("The download was cancelled");
  if (code != CURLE_OK) {
    return make_error(std::string("Could not reach the update server: ") +
                      curl_easy_strerror(code));
  }
  HttpResponse response;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
  char* target = nullptr;
  location.clear();
  if (response.status >= 300 && response.status < 400 &&
      curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target) {
    // The target is already resolved to a full address, but its text belongs to the curl handle,
    // so it is copied before the handle goes.
    location = target;
    return response;
  }
  // An answer without a body never reaches on_body, so its start is reported here. Redirects have
  // returned above.
  if (!transfer.started) transfer.start();
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace

Result<HttpResponse> http_get(const std::string& url, std::size_t max_bytes,
                              const TransferObserver& observer) {
  static std::once_flag global_init;
  // Global set-up is not thread-safe in every curl version, so it runs once, before the first
  // handle is made.
  std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (Status allowed = check_update_url(url); !allowed) return std::move(allowed).take_error();
  auto origin = uri_parts(url);
  if (!origin) return make_error("The update address is not a valid URL");
  bool plain_loopback = origin->scheme == "http";

  // Redirects are followed here rather than by curl, so that each target is checked: one that
  // leaves the address's scheme, host or port could swap the release for someone else's.
  std::string current = url;
  for (int hop = 0;; ++hop) {
    std::string location;
    auto response = get_once(current, plain_loopback, max_bytes, observer, location);
    if (!response || location.empty()) return response;
    // Hops 0 to 4 may each follow a redirect; a redirect at hop 5 fails, so at most six requests
    // are made.
    if (hop == kMaxRedirects) return make_error("The update server redirected too often");
    auto target = uri_parts(location);
    // Compared with the first address rather than the previous hop; this also keeps the scheme
    // fixed, so plain_loopback holds for each hop.
    if (!target || !target->same_origin(*origin)) {
      return make_error("The update server redirected to another server");
    }
    current = location;
  }
}

Status install_executable(const std::filesystem::path& target, std::string_view package) {
  // The literal is split because "E" is a hex digit and would otherwise be read as part of the
  // \x7f escape.
  if (!package.starts_with("\x7f"
                           "ELF"))
    return make_error("The update package is not a program");
  struct stat info {};
  // Keeps the permission bits, including set-id and sticky; a target that cannot be examined gets
  // 0755.
  mode_t mode = ::stat(target.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0755;
  return write_file_atomically(target, package, mode);
}

}  // namespace nobra::addons
