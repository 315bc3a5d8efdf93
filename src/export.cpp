#include "src/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "src/files/os_error.h"

namespace nobra::file_export {

namespace {

namespace fs = std::filesystem;

Error write_failure(int code) { return make_error("Failed to write file: " + os_error_text(code)); }

// Writes everything or reports the error number.
int write_all(int fd, const std::vector<std::uint8_t>& data) {
  size_t written = 0;
  while (written < data.size()) {
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<size_t>(n);
  }
  return 0;
}

std::string temporary_name(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return target.string() + ".nobra-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + ".tmp";
}

}  // namespace

Result<fs::path> final_target(const fs::path& path) {
  constexpr int kMostLinks = 40;  // as the system allows
  fs::path target = path;
  for (int followed = 0;; ++followed) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    if (followed == kMostLinks) return write_failure(ELOOP);
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return write_failure(ec.value());
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

Status write_binary_file(const std::string& path, const std::vector<std::uint8_t>& data) {
  // A link the user chose keeps pointing where it did: the bytes replace the file it names,
  // as saving through a link does in any editor. Replacing the link itself would quietly
  // leave the real file unchanged.
  std::error_code ec;
  auto resolved = final_target(path);
  if (!resolved) return std::move(resolved).take_error();
  const fs::path& target = *resolved;
  fs::path parent = target.parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return make_error("Failed to create folder: " + os_error_text(ec.value()));
  }
  // Keep the mode of a file being replaced; new files get the usual 0666 less the umask.
  mode_t mode = 0666;
  if (struct stat existing{}; ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    mode = existing.st_mode & 07777;
  }
  // The file is only ever replaced whole: where no temporary file can be made beside it (a
  // folder the user may not write in), the write fails with that cause rather than empty the
  // existing file in place and risk losing it to a failed write.
  std::string temp = temporary_name(target);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return write_failure(errno);
  int failed = write_all(fd, data);
  if (!failed && ::fsync(fd) != 0) failed = errno;
  if (::close(fd) != 0 && !failed) failed = errno;
  if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) failed = errno;
  if (failed) {
    ::unlink(temp.c_str());
    return write_failure(failed);
  }
  return {};
}

}  // namespace nobra::file_export
