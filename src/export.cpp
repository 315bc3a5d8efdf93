#include "src/export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "base/command_table.h"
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

Status write_binary_file(const std::string& path, const std::vector<std::uint8_t>& data) {
  fs::path target(path);
  fs::path parent = target.parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) return make_error("Failed to create folder: " + os_error_text(ec.value()));
  }
  // Keep the mode of a file being replaced; new files get the usual 0666 less the umask.
  mode_t mode = 0666;
  if (struct stat existing{}; ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    mode = existing.st_mode & 07777;
  }
  std::string temp = temporary_name(target);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    // A folder we may not create files in (an existing writable file still may be replaced in
    // place), or a path that is a folder: the plain way names the real cause.
    int direct = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (direct < 0) return write_failure(errno);
    int failed = write_all(direct, data);
    if (::close(direct) != 0 && !failed) failed = errno;
    if (failed) return write_failure(failed);
    return {};
  }
  int failed = write_all(fd, data);
  if (!failed && ::fsync(fd) != 0) failed = errno;
  if (::close(fd) != 0 && !failed) failed = errno;
  if (!failed && ::rename(temp.c_str(), path.c_str()) != 0) failed = errno;
  if (failed) {
    ::unlink(temp.c_str());
    return write_failure(failed);
  }
  return {};
}

void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  t.add("write_binary_file", Runs::kTask,
        bind_args(write_binary_file, required<Text>("path"), required<Bytes>("data")));
}

}  // namespace nobra::file_export
