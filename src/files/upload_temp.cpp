/*
 * Provides the folder for upload temporaries, number strings for naming, and a writer for the
 * files. upload_temp_dir_location only computes the path, under TMPDIR or a per-user folder in
 * /tmp; upload_temp_dir also creates and checks it. write_temp_file creates no folders, so the
 * parent must exist first.
 */
#include "src/files/upload_temp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "src/files/os_error.h"

namespace nobra::upload {
namespace {

namespace fs = std::filesystem;

constexpr char kFolderName[] = "nobra_uploads";

fs::path private_base() { return fs::path("/tmp") / ("nobra-" + std::to_string(::getuid())); }

// Makes the folder (mode 0700) unless it exists, then checks that it is a real folder of
// this user, not a link or someone else's folder planted in its place. With `owner_only`,
// access for others is removed as well.
Status ensure_own_folder(const fs::path& folder, bool owner_only) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return os_error(errno);
  }
  // Opening without following links pins the folder, so the owner check and the mode change below
  // act on the same object even if the name is replaced meanwhile.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR) {
      return make_error("'" + folder.string() +
                        "' is not a folder (a link or a file is in its place)");
    }
    return os_error(errno);
  }
  struct stat info {};
  const bool stated = ::fstat(fd, &info) == 0;
  // Saved at once, since later calls may overwrite errno.
  const int stat_error = errno;
  Status status;
  if (!stated) {
    status = os_error(stat_error);
  } else if (info.st_uid != ::getuid()) {
    // For example, mode 0755 has 055 in common with 077 and is cut to 0700; a folder already at
    // 0700 is left alone.
    status = make_error("'" + folder.string() + "' belongs to another user");
  } else if (owner_only && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
    status = os_error(errno);
  }
  ::close(fd);
  return status;
}

std::atomic<std::uint64_t> last_uid_nanoseconds{0};

}  // namespace

fs::path upload_temp_dir_location() {
  const char* tmpdir = std::getenv("TMPDIR");
  const fs::path base = tmpdir && *tmpdir ? fs::path(tmpdir) : private_base();
  return base / kFolderName;
}

Result<fs::path> upload_temp_dir() {
  const fs::path folder = upload_temp_dir_location();
  const fs::path base = folder.parent_path();
  std::error_code error;
  fs::create_directories(base, error);
  if (error) return os_error(error.value());
  // The private base under the shared /tmp must be ours alone; $TMPDIR is the user's choice.
  if (base == private_base()) {
    // create_directories leaves the mode to the umask, hence the tightening here.
    if (Status own = ensure_own_folder(base, true); !own.ok()) return std::move(own).take_error();
  }
  if (Status own = ensure_own_folder(folder, false); !own.ok()) return std::move(own).take_error();
  return folder;
}

std::string derivative_uid() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto now = static_cast<std::uint64_t>(std::max<std::int64_t>(
      0, std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count()));
  std::uint64_t last = last_uid_nanoseconds.load();
  std::uint64_t taken = 0;
  do {
    // Takes the clock, or one more than the last value if the clock stalled or went back: last 100
    // and now 90 give 101. When another thread gets in first, the failed exchange reloads `last`
    // and the value is computed anew.
    taken = std::max(now, last + 1);
  } while (!last_uid_nanoseconds.compare_exchange_weak(last, taken));
  // Milliseconds followed by the nanoseconds within the second, without padding:
  // 1700000000123456789 gives "1700000000123" and then "123456789".
  return std::to_string(taken / 1'000'000) + std::to_string(taken % 1'000'000'000);
}

Status write_temp_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // A link at `path` is refused. An existing file is emptied but keeps its mode, as 0600 applies
  // only on creation.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return os_error(errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close() may change errno, so the write's error is kept first. The partly written file
      // stays on disk for the caller to deal with.
      const int write_error = errno;
      ::close(fd);
      return os_error(write_error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return os_error(errno);
  return {};
}

}  // namespace nobra::upload
