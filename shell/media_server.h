// The local media route: <video> and <audio> cannot play from a custom scheme (the engine's
// media player fetches over HTTP only), so local files the page registers are served over
// HTTP on the loopback interface, each under its own unguessable token path, with Range support.
// Nothing else is answered: an unknown token, a method other than GET or HEAD, or a file that
// is no longer a regular file gets an error status.
//
// The port is reserved (bound, not listening) the first time the page policy asks for the
// origin, so the policy can name it exactly; the server starts listening on the first
// registration. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace nobra::media_server {

// "http://127.0.0.1:<port>", reserving the port on first call; empty when no port is free.
std::string origin();

// Serves the file from now on and answers its address. The same path gets the same address.
// Fails with "Not a media file: {path}" unless the path is a regular file.
Result<std::string> register_file(const std::filesystem::path& path);

// The policy with `source` added to its media-src directive (one is added when missing).
std::string with_media_source(std::string_view policy, std::string_view source);

}  // namespace nobra::media_server
