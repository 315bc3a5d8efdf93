/*
 * Wraps the shared file reader and the HTTP client so that both give either a non-empty byte
 * vector or an error naming the path or URL asked for.
 */
#include "src/files/byte_reads.h"

#include "src/files/file_io.h"
#include "src/http/http_get.h"

namespace nobra::byte_reads {

static_assert(kMaxReadBytes == http_get::Client::kBodyLimit, "a fetch answers as much as a read");

Result<std::vector<std::uint8_t>> read_file_bytes(const std::string& path) {
  auto bytes = file_io::read_whole_file(path, kMaxReadBytes);
  // The message gains the path while the original code is kept, so callers can still tell a
  // missing file apart.
  if (!bytes) return make_error("Failed to read '" + path + "': " + bytes.error(), bytes.code());
  if (bytes->empty()) return make_error("Empty file '" + path + "'");
  return bytes;
}

Result<std::vector<std::uint8_t>> fetch_http_bytes(const std::string& url) {
  http_get::Client client(http_get::Options{.total_timeout = std::chrono::seconds(120)});
  std::vector<std::uint8_t> body;
  const auto outcome = client.get_body(url, body);
  if (!outcome.ok()) {
    return make_error(http_get::failure_message(outcome, "Request", url), outcome.code);
  }
  if (body.empty()) return make_error("Empty response for '" + url + "'");
  return body;
}

}  // namespace nobra::byte_reads
