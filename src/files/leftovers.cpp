#include "src/files/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "src/files/file_io.h"

namespace nobra::leftovers {
namespace {

constexpr std::string_view kSpoolPrefix = "transfer-";
constexpr std::string_view kSpoolSuffix = ".part";
constexpr std::string_view kSiblingMark = ".tmp-";
constexpr std::size_t kSiblingRandom = 6;  // the XXXXXX of mkostemp

bool lower_hex(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

struct CloseDir {
  void operator()(DIR* listing) const { ::closedir(listing); }
};

// Removes the file unless a process has it open. A write lease is granted only on a file no
// other descriptor is open on; while it is held nobody can open the file without this process
// being asked first, so the name is gone before anyone could start using it. Where leases are
// not available the file counts as open, and stays.
bool remove_if_unopened(int dir, const std::string& name) {
  // Non-blocking: a file someone else holds a lease on fails at once instead of waiting.
  const file_io::UniqueFd file(
      ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return false;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    return false;
  }
  if (::fcntl(file.get(), F_SETLEASE, F_WRLCK) != 0) return false;
  const bool removed = ::unlinkat(dir, name.c_str(), 0) == 0;
  ::fcntl(file.get(), F_SETLEASE, F_UNLCK);
  return removed;
}

}  // namespace

bool is_transfer_spool(std::string_view name) {
  if (!name.starts_with(kSpoolPrefix) || !name.ends_with(kSpoolSuffix)) return false;
  name.remove_prefix(kSpoolPrefix.size());
  name.remove_suffix(kSpoolSuffix.size());
  return lower_hex(name);
}

bool is_unique_sibling(std::string_view name) {
  const auto mark = name.rfind(kSiblingMark);
  return mark != std::string_view::npos && mark > 0 &&
         name.size() - mark - kSiblingMark.size() == kSiblingRandom;
}

std::vector<std::string> remove_unopened(const std::filesystem::path& folder,
                                         bool (*matches)(std::string_view name)) {
  std::vector<std::string> removed;
  const std::unique_ptr<DIR, CloseDir> listing(::opendir(folder.c_str()));
  if (!listing) return removed;
  std::vector<std::string> candidates;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (matches(entry->d_name)) candidates.emplace_back(entry->d_name);
  }
  for (const auto& name : candidates) {
    if (remove_if_unopened(::dirfd(listing.get()), name)) removed.push_back(name);
  }
  return removed;
}

}  // namespace nobra::leftovers
