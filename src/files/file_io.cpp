#include "src/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "src/files/os_error.h"

namespace nobra::file_io {
namespace {

Status write_then_rename(const std::filesystem::path& temp,
                         const std::filesystem::path& destination, std::string_view bytes) {
  UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (!fd.valid()) return os_error(errno);
  if (auto written = write_all(fd.get(), bytes); !written) return written;
  if (auto closed = fd.close(); !closed) return closed;
  if (::rename(temp.c_str(), destination.c_str()) != 0) return os_error(errno);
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

Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return os_error(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return os_error(errno);
  if (S_ISDIR(info.st_mode)) return os_error(EISDIR);
  std::vector<std::uint8_t> bytes;
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    if (count == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  return bytes;
}

Result<std::filesystem::path> create_unique_sibling(const std::filesystem::path& destination) {
  std::string pattern = destination.native() + ".tmp-XXXXXX";
  UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd.valid()) return os_error(errno);
  return std::filesystem::path(pattern);
}

Status write_replacing(const std::filesystem::path& destination, std::string_view bytes) {
  auto temp = create_unique_sibling(destination);
  if (!temp) return std::move(temp).take_error();
  Status outcome = write_then_rename(*temp, destination, bytes);
  if (!outcome) ::unlink(temp->c_str());
  return outcome;
}

}  // namespace nobra::file_io
