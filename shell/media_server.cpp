/*
 * Hands out files over loopback HTTP from descriptors opened at registration. The socket is bound
 * by reserve_port and starts listening in start_serving, which the first successful open of a file
 * triggers. From then on on_incoming admits each connection, the HTTP server parses its requests,
 * and serve looks up the token in `files` and answers with a slice of the mapped file. The request
 * signals stop and restart a deadline per connection. All of it shares one State without a lock,
 * so it depends on running on a single thread.
 */
#include "shell/media_server.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <libsoup/soup.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <map>

#include "shell/byte_tickets.h"

namespace nobra::media_server {

namespace {

// An array rather than a pointer, so sizeof gives the length: 4 with the terminating zero, hence
// the `- 1` where the prefix is compared or cut off.
constexpr char kTokenPrefix[] = "/m/";
// An upper request; the kernel may cut it to its own limit.
constexpr int kListenBacklog = 1024;

// One registered file: the descriptor opened at registration is what is served.
struct MediaFile {
  // Owned: the destructor closes it, so the registering code must not close it once a MediaFile
  // holds it.
  int fd = -1;
  std::filesystem::path path;  // for the content type, and to find the registration again
  // Device and inode together identify the file itself, which tells a repeated registration from
  // another file that has taken over the path.
  dev_t device = 0;
  ino_t inode = 0;
  // Registrations not yet dropped; the file goes when this reaches zero.
  int uses = 1;

  MediaFile(int fd, std::filesystem::path path, const struct stat& info)
      : fd(fd), path(std::move(path)), device(info.st_dev), inode(info.st_ino) {}
  // A copy would close the same descriptor twice.
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;
  ~MediaFile() { ::close(fd); }
};

// Guesses from the name alone, since no content is passed in; a name that yields no type falls
// back to plain bytes.
std::string mime_type_of(const std::filesystem::path& path) {
  gboolean uncertain = FALSE;
  g_autofree char* type = g_content_type_guess(path.c_str(), nullptr, 0, &uncertain);
  g_autofree char* mime = type ? g_content_type_get_mime_type(type) : nullptr;
  return mime ? mime : "application/octet-stream";
}

// Replaces any status and length set before, which serve relies on when mapping fails after a
// success was already prepared. Other headers stay, so a 416 keeps its Content-Range.
void refuse(SoupServerMessage* message, guint status) {
  soup_server_message_set_status(message, status, nullptr);
  soup_message_headers_set_content_length(soup_server_message_get_response_headers(message), 0);
}

// Accepts the text only when all of it is one number. "12x" parses as 12 but stops at the x, so it
// fails; a sign, a space or a value beyond 64 bits fails too.
bool read_number(std::string_view text, std::uint64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// An accepted connection and its request deadline: the time its next request has to arrive
// whole in, which closes a connection that sits idle or sends its request a byte at a time.
struct Connection {
  GSocket* socket = nullptr;  // owned by the connection stream
  guint16 remote_port = 0;    // tells the connection of a request
  guint deadline = 0;         // the timer while a request is awaited

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(GSocket* socket, guint16 remote_port) : socket(socket), remote_port(remote_port) {}
  // The timer holds a bare pointer to this object, so it has to be removed before the memory goes.
  ~Connection() { stop_waiting(); }

  void stop_waiting() {
    if (deadline) g_source_remove(deadline);
    // Zero means no timer, which makes a second call harmless.
    deadline = 0;
  }
};

struct Server::State {
  Limits limits;
  GSocket* socket = nullptr;  // bound to 127.0.0.1, listening once `server` exists
  std::string origin;
  SoupServer* server = nullptr;
  GSocketService* service = nullptr;
  // Accepted and not yet finalized; each watched by a weak reference.
  std::map<GObject*, std::unique_ptr<Connection>> connections;
  // The transparent comparison lets a string_view be looked up without building a string.
  std::map<std::string, std::unique_ptr<MediaFile>, std::less<>> files;  // token -> file
  // Each entry names a token present in `files`. The reverse does not hold: a file replaced at its
  // path stays in `files` without an entry here.
  std::map<std::filesystem::path, std::string> tokens;  // path -> token of its latest file

  bool reserve_port();
  bool start_serving();
  void serve(SoupServerMessage* message, std::string_view path);
  static gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*,
                              gpointer data) noexcept;
  static void on_connection_gone(gpointer data, GObject* connection) noexcept;
  Connection* connection_of(SoupServerMessage* message);
  void await_request(Connection& connection);
};

// Can be called repeatedly: once a socket exists it returns at once, and a failed attempt leaves
// the members untouched so that a later call can try again.
bool Server::State::reserve_port() {
  if (socket) return true;
  GError* error = nullptr;
  GSocket* created =
      g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, &error);
  if (!created) {
    g_clear_error(&error);
    return false;
  }
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  // Port 0 lets the kernel choose a free one, which is read back from the bound socket below.
  GSocketAddress* address = g_inet_socket_address_new(loopback, 0);
  g_object_unref(loopback);
  const bool bound = g_socket_bind(created, address, FALSE, &error);
  g_object_unref(address);
  if (!bound) {
    g_clear_error(&error);
    g_object_unref(created);
    return false;
  }
  GSocketAddress* local = g_socket_get_local_address(created, nullptr);
  guint16 port = local ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local)) : 0;
  if (local) g_object_unref(local);
  socket = created;
  origin = "http://127.0.0.1:" + std::to_string(port);
  return true;
}

// Connections are accepted here rather than by the HTTP server, so each one is counted and
// given its idle timeout before a byte of it is read.
gboolean Server::State::on_incoming(GSocketService*, GSocketConnection* connection, GObject*,
                                    gpointer data) noexcept {
  // With the default limit of 32, a connection arriving while 32 are held is closed here and never
  // enters the map.
  auto* state = static_cast<State*>(data);
  if (state->connections.size() >= state->limits.max_connections) {
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    return TRUE;
  }
  // In seconds. It covers a stalled transfer, while the deadline in Connection covers the wait for
  // a request.
  g_socket_set_timeout(g_socket_connection_get_socket(connection),
                       static_cast<guint>(state->limits.idle_timeout.count()));
  GSocketAddress* local = g_socket_connection_get_local_address(connection, nullptr);
  GSocketAddress* remote = g_socket_connection_get_remote_address(connection, nullptr);
  GError* error = nullptr;
  if (local && remote &&
      soup_server_accept_iostream(state->server, G_IO_STREAM(connection), local, remote, &error)) {
    // The HTTP server's signals deliver a message, not this stream, so the remote port is kept to
    // find the connection again.
    const guint16 port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(remote));
    auto watched = std::make_unique<Connection>(g_socket_connection_get_socket(connection), port);
    // The timer gets the address of the heap object, which stays the same when the unique_ptr is
    // moved into the map on the next line.
    state->await_request(*watched);
    state->connections.emplace(G_OBJECT(connection), std::move(watched));
    // A weak reference keeps the stream's lifetime with its owners and still reports its end, so
    // the bare pointer used as map key does not outlast the stream.
    g_object_weak_ref(G_OBJECT(connection), on_connection_gone, state);
  } else {
    g_clear_error(&error);
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  }
  if (local) g_object_unref(local);
  if (remote) g_object_unref(remote);
  return TRUE;
}

// The stream is already going away, so its address serves purely as a key. Erasing the entry
// destroys the Connection and with it a pending timer.
void Server::State::on_connection_gone(gpointer data, GObject* connection) noexcept {
  static_cast<State*>(data)->connections.erase(connection);
}

// Searches linearly, which the connection limit keeps short. The result is null when the
// connection is already gone, and callers then do nothing.
Connection* Server::State::connection_of(SoupServerMessage* message) {
  GSocketAddress* remote = soup_server_message_get_remote_address(message);
  if (!remote || !G_IS_INET_SOCKET_ADDRESS(remote)) return nullptr;
  const guint16 port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(remote));
  for (auto& [stream, connection] : connections) {
    if (connection->remote_port == port) return connection.get();
  }
  return nullptr;
}

void Server::State::await_request(Connection& connection) {
  // Drops an earlier timer first, so a connection has at most one.
  connection.stop_waiting();
  // The limit is in seconds and GLib wants milliseconds: 10 becomes 10000.
  connection.deadline = g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(limits.request_timeout.count() * 1000),
      [](gpointer data) noexcept -> gboolean {
        auto* late = static_cast<Connection*>(data);
        // Returning G_SOURCE_REMOVE destroys this source, so its id is forgotten here; otherwise
        // stop_waiting would later remove an id that no longer exists.
        late->deadline = 0;
        // The HTTP server reads the end of the stream and lets the connection go.
        g_socket_shutdown(late->socket, TRUE, TRUE, nullptr);
        return G_SOURCE_REMOVE;
      },
      &connection, nullptr);
}

// Runs its steps until `server` is set, which doubles as the mark that serving has started; it is
// assigned after the listening steps, so a failure before that reports false.
bool Server::State::start_serving() {
  if (server) return true;
  if (!reserve_port()) return false;
  GError* error = nullptr;
  // A burst of connections waits in the kernel's queue, costing no descriptor, until each is
  // accepted and, past the bound, closed at once.
  g_socket_set_listen_backlog(socket, kListenBacklog);
  if (!g_socket_listen(socket, &error)) {
    g_clear_error(&error);
    return false;
  }
  GSocketService* accepting = g_socket_service_new();
  if (!g_socket_listener_add_socket(G_SOCKET_LISTENER(accepting), socket, nullptr, &error)) {
    g_clear_error(&error);
    g_object_unref(accepting);
    return false;
  }
  server = soup_server_new("server-header", "", nullptr);
  // A null path registers the handler for every path, so unknown addresses also reach serve and
  // get its 404.
  soup_server_add_handler(
      server, nullptr,
      [](SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
         gpointer data) noexcept { static_cast<State*>(data)->serve(message, path); },
      this, nullptr);
  // The whole request has arrived, so the deadline stops; a long playback is then bounded by the
  // idle timeout alone. The plus turns the lambda into the plain function pointer that G_CALLBACK
  // needs.
  const auto request_read = +[](SoupServer*, SoupServerMessage* message, gpointer data) noexcept {
    if (Connection* connection = static_cast<State*>(data)->connection_of(message)) {
      connection->stop_waiting();
    }
  };
  // Starts the wait for the next request on a connection that is kept open. After an abort the
  // connection may already be gone, and then there is nothing to arm.
  const auto request_done = +[](SoupServer*, SoupServerMessage* message, gpointer data) noexcept {
    auto* state = static_cast<State*>(data);
    if (Connection* connection = state->connection_of(message)) state->await_request(*connection);
  };
  g_signal_connect(server, "request-read", G_CALLBACK(request_read), this);
  g_signal_connect(server, "request-finished", G_CALLBACK(request_done), this);
  g_signal_connect(server, "request-aborted", G_CALLBACK(request_done), this);
  g_signal_connect(accepting, "incoming", G_CALLBACK(on_incoming), this);
  g_socket_service_start(accepting);
  service = accepting;
  return true;
}

// Checks in order method, address and range, each with its own error status, and touches the
// file's content last. For "/m/abc" the token is "abc".
void Server::State::serve(SoupServerMessage* message, std::string_view path) {
  const std::string_view method = soup_server_message_get_method(message);
  if (method != "GET" && method != "HEAD") {
    return refuse(message, SOUP_STATUS_METHOD_NOT_ALLOWED);
  }
  std::string_view token = path;
  if (token.substr(0, sizeof kTokenPrefix - 1) != kTokenPrefix) {
    return refuse(message, SOUP_STATUS_NOT_FOUND);
  }
  token.remove_prefix(sizeof kTokenPrefix - 1);
  // Text that is_ticket_text rejects is not looked up and gets the same 404 as an unknown token.
  auto found = bytes::is_ticket_text(token) ? files.find(token) : files.end();
  if (found == files.end()) return refuse(message, SOUP_STATUS_NOT_FOUND);
  const MediaFile& file = *found->second;

  // The size is read anew for each request, so a file that has grown since registration is served
  // at its present length.
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return refuse(message, SOUP_STATUS_INTERNAL_SERVER_ERROR);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_replace(headers, "Accept-Ranges", "bytes");
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  soup_message_headers_set_content_type(headers, mime_type_of(file.path).c_str(), nullptr);

  const char* range_header =
      soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Range");
  schemes::RangeRequest range = parse_media_range(range_header ? range_header : "", size);
  if (range.outcome == schemes::RangeOutcome::kUnsatisfiable) {
    // Tells the client the real size, so it can ask again within it.
    soup_message_headers_replace(headers, "Content-Range",
                                 ("bytes */" + std::to_string(size)).c_str());
    return refuse(message, SOUP_STATUS_REQUESTED_RANGE_NOT_SATISFIABLE);
  }
  // `last` is inclusive. An empty file has no last byte, and size - 1 would wrap around, so both
  // ends stay 0 and the length below is set to 0 separately.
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
  // Both ends count: bytes 100 to 199 are 199 - 100 + 1 = 100 bytes.
  const std::uint64_t length = size ? last - first + 1 : 0;
  soup_server_message_set_status(message, status, nullptr);
  soup_message_headers_set_content_length(headers, static_cast<goffset>(length));
  // A HEAD reply carries the same status and headers as the GET would, including the length, but
  // no body.
  if (method == "HEAD" || length == 0) return;

  // The file is mapped, not read: the body is handed out as pages the kernel already holds. The
  // mapping outlives an unregistration that closes the descriptor meanwhile.
  GError* error = nullptr;
  GMappedFile* mapped = g_mapped_file_new_from_fd(file.fd, FALSE, &error);
  if (!mapped) {
    g_clear_error(&error);
    return refuse(message, SOUP_STATUS_INTERNAL_SERVER_ERROR);
  }
  // The bytes hold their own reference to the mapping, so the local one can be dropped right away.
  GBytes* whole = g_mapped_file_get_bytes(mapped);
  g_mapped_file_unref(mapped);
  // A slice must lie within its parent. The range was computed from the earlier size, so it is
  // compared again with what was actually mapped; the sum cannot overflow, as it is at most that
  // earlier size.
  if (g_bytes_get_size(whole) < first + length) {  // shrank since the stat
    g_bytes_unref(whole);
    return refuse(message, SOUP_STATUS_INTERNAL_SERVER_ERROR);
  }
  // Shares the mapped memory and keeps it referenced, so the mapping lives until the message body
  // lets go of the slice.
  GBytes* slice = g_bytes_new_from_bytes(whole, first, length);
  g_bytes_unref(whole);
  soup_message_body_append_bytes(soup_server_message_get_response_body(message), slice);
  g_bytes_unref(slice);
}

Server::Server(Limits limits) : state_(std::make_unique<State>()) { state_->limits = limits; }

// Takes things down from the outside in: no new connections first, then the watches and timers,
// then the HTTP server, and the socket last.
Server::~Server() {
  State& s = *state_;
  if (s.service) {
    g_socket_service_stop(s.service);
    g_socket_listener_close(G_SOCKET_LISTENER(s.service));
    g_signal_handlers_disconnect_by_data(s.service, &s);
    g_object_unref(s.service);
  }
  // The streams can outlive this State, so their callbacks into it are withdrawn before it goes.
  for (auto& [stream, connection] : s.connections) {
    g_object_weak_unref(stream, State::on_connection_gone, &s);
  }
  // Removes the pending timers. It comes before the disconnect below, so an abort signal raised
  // there finds no connection and starts no new timer.
  s.connections.clear();
  if (s.server) {
    soup_server_disconnect(s.server);
    g_object_unref(s.server);
  }
  if (s.socket) g_object_unref(s.socket);
}

std::string Server::origin() {
  // The result is not needed: on failure the origin is still empty, which is what the caller gets.
  state_->reserve_port();
  return state_->origin;
}

Result<std::string> Server::register_file(const std::filesystem::path& path) {
  const auto refused = [&] { return make_error("Not a media file: " + path.string()); };
  if (!path.is_absolute()) return refused();
  // Non-blocking, so a FIFO never holds the main thread at open().
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return refused();
  struct stat info {};
  // Examines the open descriptor rather than the path, so the file checked here is the one that
  // will be served.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refused();
  }
  State& s = *state_;
  if (!s.start_serving()) {
    ::close(fd);
    return make_error("The local media server could not start");
  }
  // Makes "/a/./b.mp4" and "/a/b.mp4" one key. This works on the text alone, so two links to one
  // file remain separate registrations.
  const std::filesystem::path normal = path.lexically_normal();
  if (auto known = s.tokens.find(normal); known != s.tokens.end()) {
    MediaFile& file = *s.files.at(known->second);
    // The registered descriptor keeps its inode in use, so equal numbers mean the same file. The
    // existing descriptor goes on serving and the new one is closed.
    if (file.device == info.st_dev && file.inode == info.st_ino) {
      ::close(fd);
      file.uses += 1;
      return s.origin + kTokenPrefix + known->second;
    }
  }
  // A new file, or another one now at a registered path: the earlier one keeps its address
  // until its player lets it go.
  std::string token = bytes::random_token();
  // From here the MediaFile owns the descriptor.
  s.files.emplace(token, std::make_unique<MediaFile>(fd, normal, info));
  // Overwrites the token of an earlier file at this path, which stays reachable through `files`.
  s.tokens[normal] = token;
  return s.origin + kTokenPrefix + token;
}

Status Server::unregister(std::string_view address) {
  State& s = *state_;
  const std::string prefix = s.origin + kTokenPrefix;
  const auto unknown = [&] {
    return make_error("Not a registered media address: " + std::string(address));
  };
  // An empty origin means no port was reserved, so no address can have been given out; without the
  // check the prefix would be just "/m/".
  if (s.origin.empty() || address.substr(0, prefix.size()) != prefix) return unknown();
  auto found = s.files.find(address.substr(prefix.size()));
  if (found == s.files.end()) return unknown();
  // A file registered twice stays open after the first call, which still counts as success.
  if (--found->second->uses > 0) return {};
  // Suppose a path was registered as token A and, after the file was replaced, as token B.
  // Dropping A must leave the path pointing to B, so the entry goes only when it names the token
  // being dropped.
  if (auto latest = s.tokens.find(found->second->path);
      latest != s.tokens.end() && latest->second == found->first) {
    s.tokens.erase(latest);
  }
  // Closes the descriptor, and comes last because `found` supplies the path and token above.
  s.files.erase(found);
  return {};
}

std::size_t Server::open_connections() const { return state_->connections.size(); }

// Counts files, not registrations: one registered twice at the same path counts once.
std::size_t Server::open_files() const { return state_->files.size(); }

Server& shared() {
  // Built on the first call, so nothing is set up in a process that does not use it.
  static Server server;
  return server;
}

std::string origin() { return shared().origin(); }

Result<std::string> register_file(const std::filesystem::path& path) {
  return shared().register_file(path);
}

Status unregister_file(std::string_view address) { return shared().unregister(address); }

// Both ends of the result are inclusive and lie inside the file, which serve relies on when it
// computes the length and the slice.
schemes::RangeRequest parse_media_range(std::string_view header, std::uint64_t size) {
  using schemes::RangeOutcome;
  const schemes::RangeRequest refused{RangeOutcome::kUnsatisfiable, {}};
  if (header.empty()) return {};
  constexpr std::string_view kPrefix = "bytes=";
  if (header.substr(0, kPrefix.size()) != kPrefix) return refused;
  std::string_view spec = header.substr(kPrefix.size());
  while (!spec.empty() && spec.front() == ' ') spec.remove_prefix(1);
  while (!spec.empty() && spec.back() == ' ') spec.remove_suffix(1);
  // Splitting at the first dash also rejects lists: "0-1,3-4" leaves "1,3-4" as the end, which is
  // not a number.
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos || size == 0) return refused;
  const std::string_view first_text = spec.substr(0, dash), last_text = spec.substr(dash + 1);
  std::uint64_t first = 0, last = 0;
  if (first_text.empty()) {
    // A suffix: the last N bytes.
    if (!read_number(last_text, last) || last == 0) return refused;
    // With 1000 bytes, "bytes=-500" gives 500 to 999. Asking for more than there is, as in
    // "bytes=-5000", gives the whole file, 0 to 999, because the count is capped before the
    // subtraction.
    return {RangeOutcome::kPartial, {size - std::min(last, size), size - 1}};
  }
  if (!read_number(first_text, first) || first >= size) return refused;
  if (last_text.empty()) return {RangeOutcome::kPartial, {first, size - 1}};
  if (!read_number(last_text, last) || last < first) return refused;
  // An end past the file is cut back: "bytes=900-5000" of 1000 bytes becomes 900 to 999.
  return {RangeOutcome::kPartial, {first, std::min(last, size - 1)}};
}

// Copies the policy directive by directive. With source S, "default-src 'self'; media-src 'self'"
// becomes "default-src 'self'; media-src 'self' S", and "default-src 'self'" alone becomes
// "default-src 'self'; media-src S".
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
    // The 10 characters include the space after the name, so a longer name that merely starts with
    // "media-src" does not match.
    if (trimmed.substr(0, 10) == "media-src " || trimmed == "media-src") {
      text += " " + std::string(source);
      found = true;
    }
    if (!out.empty()) out += ";";
    out += text;
  }
  // An empty policy gets the directive without a leading separator.
  if (!found) out += (out.empty() ? "" : "; ") + std::string("media-src ") + std::string(source);
  return out;
}

}  // namespace nobra::media_server
