// Files for upload tests: small ones with known bytes, large sparse ones with marked regions,
// and fingerprints of file ranges to compare with what a peer received.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "storage_server.h"

namespace nobra::testing {

// Bytes that differ from position to position, so a shifted range never matches.
inline std::string patterned_bytes(std::size_t size, std::uint32_t seed = 1) {
  std::string out(size, '\0');
  std::uint32_t state = seed * 2654435761u + 1;
  for (char& c : out) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return out;
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

// A sparse file of `size` bytes with 4 KiB of patterned bytes every `mark_every` bytes and at
// the end, so offsets and order matter without writing the whole size.
inline void write_sparse_file(const std::filesystem::path& path, std::uint64_t size,
                              std::uint64_t mark_every = 8 << 20) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) std::abort();
  const std::string mark = patterned_bytes(4096, 7);
  auto put = [&](std::uint64_t at) {
    std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(mark.size(), size - at));
    if (::pwrite(fd, mark.data(), count, static_cast<off_t>(at)) != static_cast<ssize_t>(count)) {
      std::abort();
    }
  };
  for (std::uint64_t at = 0; at < size; at += mark_every) put(at);
  if (size > 0) put(size - std::min<std::uint64_t>(size, 1000));
  ::close(fd);
}

// The fingerprint of [offset, offset + length) of the file, as the storage peer computes it.
inline std::uint64_t file_fingerprint(const std::filesystem::path& path, std::uint64_t offset,
                                      std::uint64_t length) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::string buffer(1 << 20, '\0');
  std::uint64_t hash = fnv1a({});
  while (length > 0) {
    auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(buffer.size(), length));
    in.read(buffer.data(), want);
    if (in.gcount() != want) std::abort();
    hash = fnv1a({buffer.data(), static_cast<std::size_t>(want)}, hash);
    length -= static_cast<std::uint64_t>(want);
  }
  return hash;
}

}  // namespace nobra::testing
