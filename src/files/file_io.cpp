#include "src/files/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "src/files/os_error.h"

namespace nobra::file_io {
namespace {

// The temporary file stays open until it has its final name, so it never looks like a leftover.
Status write_then_rename(Sibling& temp, const std::filesystem::path& destination,
                         std::string_view bytes) {
  if (auto written = write_all(temp.file.get(), bytes); !written) return written;
  // On disk before the rename, so a power cut never leaves an empty file under the final name.
  if (::fsync(temp.file.get()) != 0) return make_error(os_error_text(errno));
  if (::rename(temp.path.c_str(), destination.c_str()) != 0) return os_error(errno);
  return {};
}

}  // namespace

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

Status UniqueFd::close() {
  const int fd = release();
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return os_error(errno);
  return {};
}

Result<UniqueFd> create_for_writing(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return os_error(errno);
  return UniqueFd(fd);
}

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path,
                                                  std::uint64_t limit) {
  // Non-blocking, so a FIFO or a device never holds the caller at open(); only regular files
  // are read, and no further than the size they had when opened.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) return os_error(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return os_error(errno);
  if (S_ISDIR(info.st_mode)) return os_error(EISDIR);
  if (!S_ISREG(info.st_mode)) return make_error("not a regular file", ErrorCode::kInvalid);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > limit) return make_error(too_large_text(limit));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (count < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    if (count == 0) break;  // the file shrank meanwhile
    filled += static_cast<std::size_t>(count);
  }
  bytes.resize(filled);
  return bytes;
}

std::string too_large_text(std::uint64_t limit) {
  constexpr std::uint64_t kMegabyte = 1024 * 1024;
  if (limit % kMegabyte != 0) return "larger than " + std::to_string(limit) + " bytes";
  return "larger than " + std::to_string(limit / kMegabyte) + " MB";
}

int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a hard link fails the same way on an existing name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno != EPERM && errno != ENOTSUP) return errno;
  // Nor links (FAT drives): the best left is to look just before renaming.
  struct stat existing {};
  if (::lstat(to.c_str(), &existing) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

Result<Sibling> create_unique_sibling(const std::filesystem::path& destination) {
  std::string pattern = destination.native() + ".tmp-XXXXXX";
  UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd.valid()) return os_error(errno);
  return Sibling{std::filesystem::path(pattern), std::move(fd)};
}

Status write_replacing(const std::filesystem::path& destination, std::string_view bytes) {
  auto temp = create_unique_sibling(destination);
  if (!temp) return std::move(temp).take_error();
  Status outcome = write_then_rename(*temp, destination, bytes);
  if (!outcome) ::unlink(temp->path.c_str());
  return outcome;
}

}  // namespace nobra::file_io
