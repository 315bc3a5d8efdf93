// The local media route: <video> and <audio> cannot play from a custom scheme (the engine's
// media player fetches over HTTP only), so local files the page registers are served over
// HTTP on the loopback interface, each under its own unguessable token path, with Range support.
// Nothing else is answered: an unknown token, a method other than GET or HEAD, or a Range that is
// not one well-formed byte range gets an error status.
//
// A file is opened when it is registered and that descriptor is what is served, so whatever
// later takes its place on disk (a link to another file, say) is never read. The page
// unregisters an address when its player goes away.
//
// Any local process can connect to the port, so connections are bounded: beyond
// Limits::max_connections a new one is closed at once; one whose next request has not arrived
// whole within Limits::request_timeout (idle, sent halfway, or sent a byte at a time) is
// closed, and so is one where no byte moves for Limits::idle_timeout (a reader that stopped
// reading).
//
// The port is reserved (bound, not listening) the first time the page policy asks for the
// origin, so the policy can name it exactly; the server starts listening on the first
// registration. Main thread only (the default main context).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "shell/schemes.h"

namespace nobra::media_server {

struct Limits {
  std::size_t max_connections = 32;
  std::chrono::seconds request_timeout{10};
  std::chrono::seconds idle_timeout{20};
};

class Server {
 public:
  explicit Server(Limits limits = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // "http://127.0.0.1:<port>", reserving the port on first call; empty when no port is free.
  std::string origin();

  // Opens the file, serves it from now on and answers its address. The same file registered
  // again under the same path gets the same address (and must be unregistered as often).
  // Fails with "Not a media file: {path}" unless the path is a regular file that can be opened.
  Result<std::string> register_file(const std::filesystem::path& path);

  // Drops one registration of an address register_file answered; when none is left the address
  // answers 404 and the file is closed. Fails with "Not a registered media address: {address}".
  Status unregister(std::string_view address);

  std::size_t open_connections() const;
  std::size_t open_files() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The process's server.
Server& shared();

// shared()'s origin(), register_file() and unregister().
std::string origin();
Result<std::string> register_file(const std::filesystem::path& path);
Status unregister_file(std::string_view address);

// Reads a Range header for the media route. No header is the whole file; one byte range
// ("bytes=0-99", "bytes=100-", "bytes=-500") that starts inside the file is that part of it;
// anything else (several ranges, a malformed one, another unit, one past the end) is
// unsatisfiable, so a reply never names a range that disagrees with its length.
schemes::RangeRequest parse_media_range(std::string_view header, std::uint64_t size);

// The policy with `source` added to its media-src directive (one is added when missing).
std::string with_media_source(std::string_view policy, std::string_view source);

}  // namespace nobra::media_server
