// The whole content of a local file or of an http(s) address as bytes for the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

namespace nobra::byte_reads {

// The most either function answers.
inline constexpr std::uint64_t kMaxReadBytes = 512ull << 20;

// The bytes of a regular file; an empty file, and one larger than 512 MB, is an error. A FIFO
// or device is refused at once, never waited on or read without end.
Result<std::vector<std::uint8_t>> read_file_bytes(const std::string& path);

// The body of one GET with a client of its own (120 s for the whole exchange); only http and
// https addresses are fetched. An empty body, and one larger than 512 MB, is an error.
Result<std::vector<std::uint8_t>> fetch_http_bytes(const std::string& url);

}  // namespace nobra::byte_reads
