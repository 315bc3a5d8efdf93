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
constexpr long kStallSeconds = 60;

struct UriParts {
  std::string scheme;
  std::string host;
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
                 g_uri_get_host(uri) ? g_uri_get_host(uri) : ""};
  g_uri_unref(uri);
  for (auto& c : parts.scheme) c = g_ascii_tolower(c);
  for (auto& c : parts.host) c = g_ascii_tolower(c);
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
    started = true;
    if (!observer->on_started || !success_status()) return;
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    observer->on_started(length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
  }
};

size_t on_body(char* data, size_t size, size_t count, void* user) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  try {
    if (!transfer->started) transfer->start();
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

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  const std::atomic<bool>* cancel = transfer->observer->cancel;
  return cancel && cancel->load() ? 1 : 0;
}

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
  Json manifest = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!manifest.is_object()) return make_error("The update manifest is not a JSON object");
  auto offered_text = optional_text(manifest, "version");
  auto offered = offered_text ? parse_version(*offered_text) : std::nullopt;
  if (!offered) return make_error("The update manifest has no valid version");
  auto current = parse_version(current_version);
  if (!current) return make_error("The running version is not a valid version");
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
  if (!version.empty() && (version[0] == 'v' || version[0] == 'V')) version.erase(0, 1);
  return std::optional<UpdateOffer>(
      UpdateOffer{version, std::string(current_version), optional_text(manifest, "pub_date"),
                  optional_text(manifest, "notes"), *url, *signature});
}

Result<HttpResponse> http_get(const std::string& url, std::size_t max_bytes,
                              const TransferObserver& observer) {
  static std::once_flag global_init;
  std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (Status allowed = check_update_url(url); !allowed) return std::move(allowed).take_error();
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return make_error("Could not start a download");
  auto parts = uri_parts(url);
  bool plain_loopback = parts && parts->scheme == "http";

  Transfer transfer{curl.get(), &observer, max_bytes, {}, false, false};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, plain_loopback ? "http,https" : "https");
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR,
                   plain_loopback ? "http,https" : "https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "Nobra updater");
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);

  CURLcode code = curl_easy_perform(curl.get());
  if (transfer.too_large) return make_error("The update server sent more than expected");
  if (code == CURLE_ABORTED_BY_CALLBACK) return make_error("The download was cancelled");
  if (code != CURLE_OK) {
    return make_error(std::string("Could not reach the update server: ") +
                      curl_easy_strerror(code));
  }
  if (!transfer.started) transfer.start();
  HttpResponse response;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(transfer.body);
  return response;
}

Status install_executable(const std::filesystem::path& target, std::string_view package) {
  if (!package.starts_with("\x7f"
                           "ELF"))
    return make_error("The update package is not a program");
  struct stat info {};
  mode_t mode = ::stat(target.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0755;
  return write_file_atomically(target, package, mode);
}

}  // namespace nobra::addons
