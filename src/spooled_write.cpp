#include "src/spooled_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "src/export.h"
#include "src/files/file_io.h"
#include "src/files/os_error.h"

namespace nobra::file_export {

namespace {

namespace fs = std::filesystem;

Error write_failure(int code) { return make_error("Failed to write file: " + os_error_text(code)); }

// The process's umask without changing it (reading it with umask() would race other threads).
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

mode_t target_mode(const std::string& target) {
  if (struct stat existing{}; ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  return 0666 & ~current_umask();
}

// Copies the whole spool into `out` from its start.
int copy_all(int in, int out) {
  off_t offset = 0;
  for (;;) {
    ssize_t n = ::copy_file_range(in, &offset, out, nullptr, 1 << 30, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL)) break;
    if (n < 0) return errno;
    if (n == 0) return 0;
  }
  // Fallback for file systems without copy_file_range between them.
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::pread(in, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    ssize_t done = 0;
    while (done < n) {
      ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += w;
    }
    offset += n;
  }
}

Status copy_into_place(int spool_fd, const fs::path& target, mode_t mode) {
  auto temp = file_io::create_unique_sibling(target);
  if (!temp) return make_error("Failed to write file: " + temp.error());
  const int out = temp->file.get();
  int failed = copy_all(spool_fd, out);
  if (!failed && ::fchmod(out, mode) != 0) failed = errno;
  if (!failed && ::fsync(out) != 0) failed = errno;
  // Renamed while still open, so the file never looks like a killed run's leftover.
  if (!failed && ::rename(temp->path.c_str(), target.c_str()) != 0) failed = errno;
  if (failed) {
    ::unlink(temp->path.c_str());
    return write_failure(failed);
  }
  return {};
}

}  // namespace

Status move_spool_into_place(const fs::path& spool, int spool_fd, const std::string& path) {
  // Written through a link, as write_binary_file does: renaming onto the link would replace it
  // and leave the file it names unchanged.
  auto resolved = final_target(path);
  if (!resolved) return std::move(resolved).take_error();
  const fs::path destination = *resolved;
  const std::string target = destination.string();
  fs::path parent = destination.parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return make_error("Failed to create folder: " + os_error_text(ec.value()));
  }
  const mode_t mode = target_mode(target);
  if (::fsync(spool_fd) != 0) return write_failure(errno);
  if (::fchmod(spool_fd, mode) != 0) return write_failure(errno);
  // A folder as the target would swallow the spool under its own name: refuse it as a write of
  // the folder would.
  if (struct stat existing{}; ::stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    return write_failure(EISDIR);
  }
  if (::rename(spool.c_str(), target.c_str()) == 0) return {};
  if (errno != EXDEV) return write_failure(errno);
  return copy_into_place(spool_fd, destination, mode);
}

}  // namespace nobra::file_export
