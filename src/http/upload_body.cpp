/*
 * Reads local files in exact amounts and feeds them to an HTTP upload while counting progress.
 * OpenFile owns the descriptor and turns failed system calls into error results. FileStream pulls
 * from an OpenFile it only refers to and passes the length of each delivered chunk to Progress,
 * which emits the new total. FileStream does not seek before its first read, so the file has to
 * stand at its first byte by then.
 */
#include "src/http/upload_body.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <system_error>
#include <utility>

#include "base/records.h"

namespace nobra::stream_upload {
namespace {

Error system_error(int code) { return make_error(std::system_category().message(code)); }

}  // namespace

Result<OpenFile> OpenFile::open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return system_error(errno);
  return OpenFile(fd);
}

OpenFile::OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

Result<std::uint64_t> OpenFile::size() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return system_error(errno);
  return static_cast<std::uint64_t>(info.st_size);
}

Status OpenFile::seek(std::uint64_t offset) {
  // The check comes before the cast: an offset above the maximum of off_t would no longer be the
  // position that was asked for.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
    return system_error(EINVAL);
  }
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return system_error(errno);
  return {};
}

Result<std::size_t> OpenFile::read_some(std::span<char> out) {
  for (;;) {
    ssize_t count = ::read(fd_, out.data(), out.size());
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) return system_error(errno);
  }
}

Status OpenFile::read_exact(std::span<char> out) {
  // A short read is normal, so `out` shrinks to its unfilled rest until nothing is left; an empty
  // span succeeds at once. After a failure the file position has already moved past the bytes that
  // did arrive.
  while (!out.empty()) {
    auto count = read_some(out);
    if (!count) return std::move(count).take_error();
    if (*count == 0) return make_error("early eof");
    out = out.subspan(*count);
  }
  return {};
}

bool OpenFile::range_runs_past_end(std::uint64_t offset, std::uint64_t length) const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Subtracting avoids an overflow in offset + length. With size 100, offset 90 and length 20, 20
  // > 10 gives true.
  return offset > size || length > size - offset;
}

std::unique_ptr<char[]> try_allocate(std::uint64_t length) {
  if (length > std::numeric_limits<std::size_t>::max()) return nullptr;
  // At least one byte, so an empty range still has a valid buffer.
  return std::unique_ptr<char[]>(new (std::nothrow) char[std::max<std::uint64_t>(length, 1)]);
}

void Progress::report(std::uint64_t bytes_sent) {
  sent_ = bytes_sent;
  try {
    app_.emit(kProgressEventName, Json(UploadProgress{file_id_, sent_, total_}));
  } catch (...) {
    // An event that cannot be delivered does not stop the upload.
  }
}

// With room for 10,000 bytes and a 9,000-byte file, one call copies 4096, 4096 and 808. With room
// for 5,000 it stops after 4096, because the 904 left over would split a chunk.
Result<std::size_t> FileStream::read(std::span<char> out) {
  std::size_t filled = 0;
  while (handed_over_ < size_) {
    std::size_t room = out.size() - filled;
    std::size_t chunk =
        static_cast<std::size_t>(std::min<std::uint64_t>({kChunkSize, size_ - handed_over_, room}));
    // Chunks stay whole; a short one only ends the file or fills a buffer that is tiny.
    if (chunk == 0 || (chunk < kChunkSize && chunk == room && filled > 0)) break;
    Status read = file_.read_exact(out.subspan(filled, chunk));
    if (!read) return std::move(read).take_error();
    filled += chunk;
    handed_over_ += chunk;
    progress_.add(chunk);
  }
  return filled;
}

bool FileStream::rewind() {
  // Seeking first means that a failed seek leaves both counters as they were.
  if (!file_.seek(0)) return false;
  handed_over_ = 0;
  progress_.reset();
  return true;
}

}  // namespace nobra::stream_upload
