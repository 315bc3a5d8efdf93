// Small POSIX file helpers whose failures carry the system's error text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace nobra::file_io {

// An open file descriptor, closed when dropped.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();
  // Closes now and reports what close() said.
  Status close();

 private:
  int fd_ = -1;
};

// Opens for writing, created or emptied, readable and writable by all less the umask.
Result<UniqueFd> create_for_writing(const std::filesystem::path& path);

Status write_all(int fd, std::string_view bytes);

// The whole content of a regular file (a FIFO, device or socket is refused without waiting on
// it), read up to the size it had when opened. A file larger than `limit` bytes is refused with
// too_large_text(limit).
Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path,
                                                  std::uint64_t limit = std::uint64_t{1} << 40);

// "larger than {} MB" (or "{} bytes" for a limit that is no whole number of megabytes)
std::string too_large_text(std::uint64_t limit);

// Renames `from` to `to` unless something is at `to` already (then EEXIST, and nothing moves).
// Returns 0 or the error number.
int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// A new empty file with a unique name ("<destination>.tmp-XXXXXX") beside `destination` (same
// folder, so a rename into place is atomic), open for reading and writing. Keep it open until it
// is renamed or removed: a file of that name nobody holds open is a killed run's leftover, which
// the next start removes (see leftovers.h).
struct Sibling {
  std::filesystem::path path;
  UniqueFd file;
};
Result<Sibling> create_unique_sibling(const std::filesystem::path& destination);

// Writes the bytes to a unique temporary file beside `destination`, flushes it to disk and
// renames it into place, so neither a cut write nor a power cut leaves a short file under the
// final name.
Status write_replacing(const std::filesystem::path& destination, std::string_view bytes);

}  // namespace nobra::file_io
