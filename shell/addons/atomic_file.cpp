/*
 * Reads whole files and replaces them through a temporary file that is renamed over the target. A
 * write goes in a fixed order: create, set mode, write, sync, close, rename, sync the folder.
 * System call failures come back as errors carrying the path and the system's wording, except in
 * the final folder sync, which is best effort.
 */
#include "shell/addons/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nobra::addons {

namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

// 0 when every byte was written, else the error number.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes; the loop drops what was taken and goes on with the
    // rest.
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Makes the rename itself durable.
void sync_dir(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Status ensure_private_dir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return make_error("cannot create " + dir.string() + ": " + error.message());
  // Set explicitly because create_directories leaves an existing folder's mode alone and gives a
  // new one the default mode.
  if (::chmod(dir.c_str(), 0700) != 0) {
    return make_error(describe("cannot make owner-only", dir, errno));
  }
  return {};
}

Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                             mode_t mode) {
  std::filesystem::path dir = path.parent_path();
  // The temporary file sits in the target's folder because rename cannot cross file systems. For
  // "a.json" the template is ".a.json.tmp-XXXXXX", whose X's mkostemp replaces in place.
  std::string temporary = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return make_error(describe("cannot write", path, errno));
  // Takes the error number by value, since close and unlink may overwrite errno before the message
  // is built.
  auto fail = [&](int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return make_error(describe("cannot write", path, error));
  };
  // mkostemp creates the file as 0600; fchmod then gives exactly the requested mode, whatever the
  // umask.
  if (::fchmod(fd, mode) != 0) return fail(errno);
  if (int error = write_all(fd, bytes)) return fail(error);
  // The content must reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  if (::fsync(fd) != 0) return fail(errno);
  int closed = ::close(fd);
  // The descriptor is spent even if close failed; -1 keeps fail from closing it twice.
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
  sync_dir(dir);
  return {};
}

Result<std::optional<std::string>> read_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return make_error(describe("cannot read", path, errno));
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved before close, which may change errno.
      int error = errno;
      ::close(fd);
      return make_error(describe("cannot read", path, error));
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return std::optional<std::string>(std::move(content));
}

}  // namespace nobra::addons
