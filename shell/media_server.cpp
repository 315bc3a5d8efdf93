#include "shell/media_server.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <libsoup/soup.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "shell/byte_tickets.h"
#include "shell/schemes.h"

namespace nobra::media_server {

namespace {

constexpr char kTokenPrefix[] = "/m/";

struct State {
  GSocket* socket = nullptr;  // bound to 127.0.0.1, listening once `server` exists
  std::string origin;
  SoupServer* server = nullptr;
  std::map<std::string, std::filesystem::path, std::less<>> files;  // token -> path
  std::map<std::filesystem::path, std::string> tokens;              // path -> token
};

State& state() {
  static State s;
  return s;
}

bool reserve_port() {
  State& s = state();
  if (s.socket) return true;
  GError* error = nullptr;
  GSocket* socket =
      g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, &error);
  if (!socket) {
    g_clear_error(&error);
    return false;
  }
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
  g_object_unref(loopback);
  const bool bound = g_socket_bind(socket, address, FALSE, &error);
  g_object_unref(address);
  if (!bound) {
    g_clear_error(&error);
    g_object_unref(socket);
    return false;
  }
  GSocketAddress* local = g_socket_get_local_address(socket, nullptr);
  guint16 port = local ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local)) : 0;
  if (local) g_object_unref(local);
  s.socket = socket;
  s.origin = "http://127.0.0.1:" + std::to_string(port);
  return true;
}

std::string mime_type_of(const std::filesystem::path& path) {
  gboolean uncertain = FALSE;
  g_autofree char* type = g_content_type_guess(path.c_str(), nullptr, 0, &uncertain);
  g_autofree char* mime = type ? g_content_type_get_mime_type(type) : nullptr;
  return mime ? mime : "application/octet-stream";
}

void refuse(SoupServerMessage* message, guint status) {
  soup_server_message_set_status(message, status, nullptr);
  soup_message_headers_set_content_length(soup_server_message_get_response_headers(message), 0);
}

void serve(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
           gpointer) noexcept {
  const std::string_view method = soup_server_message_get_method(message);
  if (method != "GET" && method != "HEAD") {
    return refuse(message, SOUP_STATUS_METHOD_NOT_ALLOWED);
  }
  std::string_view token(path);
  if (token.substr(0, sizeof kTokenPrefix - 1) != kTokenPrefix) {
    return refuse(message, SOUP_STATUS_NOT_FOUND);
  }
  token.remove_prefix(sizeof kTokenPrefix - 1);
  State& s = state();
  auto found = bytes::is_ticket_text(token) ? s.files.find(token) : s.files.end();
  if (found == s.files.end()) return refuse(message, SOUP_STATUS_NOT_FOUND);

  GError* error = nullptr;
  GMappedFile* mapped = nullptr;
  struct stat info {};
  if (::stat(found->second.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return refuse(message, SOUP_STATUS_NOT_FOUND);
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Accept-Ranges", "bytes");
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  soup_message_headers_set_content_type(headers, mime_type_of(found->second).c_str(), nullptr);

  const char* range_header =
      soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Range");
  schemes::RangeRequest range = schemes::parse_range(range_header ? range_header : "", size);
  if (range.outcome == schemes::RangeOutcome::kUnsatisfiable) {
    soup_message_headers_replace(headers, "Content-Range",
                                 ("bytes */" + std::to_string(size)).c_str());
    return refuse(message, SOUP_STATUS_REQUESTED_RANGE_NOT_SATISFIABLE);
  }
  std::uint64_t first = 0, last = size ? size - 1 : 0;
  guint status = SOUP_STATUS_OK;
  if (range.outcome == schemes::RangeOutcome::kPartial) {
    first = range.range.first;
    last = range.range.last;
    status = SOUP_STATUS_PARTIAL_CONTENT;
    soup_message_headers_replace(
        headers, "Content-Range",
        ("bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size))
            .c_str());
  }
  const std::uint64_t length = size ? last - first + 1 : 0;
  soup_server_message_set_status(message, status, nullptr);
  soup_message_headers_set_content_length(headers, static_cast<goffset>(length));
  if (method == "HEAD" || length == 0) return;

  // The file is mapped, not read: the body is handed out as pages the kernel already holds.
  mapped = g_mapped_file_new(found->second.c_str(), FALSE, &error);
  if (!mapped) {
    g_clear_error(&error);
    return refuse(message, SOUP_STATUS_INTERNAL_SERVER_ERROR);
  }
  GBytes* whole = g_mapped_file_get_bytes(mapped);
  g_mapped_file_unref(mapped);
  if (g_bytes_get_size(whole) < first + length) {  // shrank since the stat
    g_bytes_unref(whole);
    return refuse(message, SOUP_STATUS_INTERNAL_SERVER_ERROR);
  }
  GBytes* slice = g_bytes_new_from_bytes(whole, first, length);
  g_bytes_unref(whole);
  soup_message_body_append_bytes(soup_server_message_get_response_body(message), slice);
  g_bytes_unref(slice);
}

bool start_serving() {
  State& s = state();
  if (s.server) return true;
  if (!reserve_port()) return false;
  GError* error = nullptr;
  if (!g_socket_listen(s.socket, &error)) {
    g_clear_error(&error);
    return false;
  }
  SoupServer* server = soup_server_new("server-header", "", nullptr);
  soup_server_add_handler(server, nullptr, serve, nullptr, nullptr);
  if (!soup_server_listen_socket(server, s.socket, static_cast<SoupServerListenOptions>(0),
                                 &error)) {
    g_clear_error(&error);
    g_object_unref(server);
    return false;
  }
  s.server = server;
  return true;
}

}  // namespace

std::string origin() {
  reserve_port();
  return state().origin;
}

Result<std::string> register_file(const std::filesystem::path& path) {
  struct stat info {};
  if (!path.is_absolute() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return make_error("Not a media file: " + path.string());
  }
  if (!start_serving()) return make_error("The local media server could not start");
  State& s = state();
  const std::filesystem::path normal = path.lexically_normal();
  auto known = s.tokens.find(normal);
  std::string token;
  if (known != s.tokens.end()) {
    token = known->second;
  } else {
    token = bytes::random_token();
    s.files.emplace(token, normal);
    s.tokens.emplace(normal, token);
  }
  return s.origin + kTokenPrefix + token;
}

std::string with_media_source(std::string_view policy, std::string_view source) {
  std::string out;
  bool found = false;
  std::string_view rest = policy;
  while (!rest.empty()) {
    auto end = rest.find(';');
    std::string_view directive = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string text(directive);
    std::string_view trimmed = directive;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    if (trimmed.substr(0, 10) == "media-src " || trimmed == "media-src") {
      text += " " + std::string(source);
      found = true;
    }
    if (!out.empty()) out += ";";
    out += text;
  }
  if (!found) out += (out.empty() ? "" : "; ") + std::string("media-src ") + std::string(source);
  return out;
}

}  // namespace nobra::media_server
