// The whole content of a local file or of an http(s) address as bytes for the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

namespace nobra::album_cache {

// The file's bytes; an empty file is an error.
Result<std::vector<std::uint8_t>> read_file_bytes(const std::string& path);

// The body of one GET with a client of its own (120 s for the whole exchange); only http and
// https addresses are fetched. An empty body is an error.
Result<std::vector<std::uint8_t>> fetch_http_bytes(const std::string& url);

}  // namespace nobra::album_cache
