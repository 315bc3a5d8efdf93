/*
 * Collects the media files behind a mixed list of files and folders, and answers small questions
 * about single paths. Each given path is looked up with links followed; a file goes straight to
 * the media rule, a folder is walked and its regular files go through the same rule. What passes
 * becomes a record of name, path and size, and the finished list is sorted. Nothing is kept
 * between calls.
 */
#include "src/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

#include "base/command_table.h"
#include "base/utf8_text.h"
#include "src/files/os_error.h"
#include "src/media_kinds.h"

namespace nobra::paths {
namespace {

std::optional<struct stat> stat_following_links(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return info;
}

// A result of 0 stands both for an empty file and for one that cannot be looked up.
std::uint64_t size_or_zero(const std::string& path) {
  const std::optional<struct stat> info = stat_following_links(path);
  return info ? static_cast<std::uint64_t>(info->st_size) : 0;
}

// Lets unique_ptr close the folder on every way out of a pass, an exception from a string or the
// list included.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// Walks a folder and everything below it without following links. A folder that cannot be
// opened, or an entry that vanishes, is skipped and the walk goes on.
void collect_from_path(const std::string& root, std::vector<CollectedFile>& list) {
  const std::string prefix = root.ends_with('/') ? root : root + "/";
  // An explicit stack instead of recursion, so deep nesting costs heap memory and not call stack.
  // The empty string stands for the root itself.
  std::vector<std::string> pending{""};  // paths relative to the root
  while (!pending.empty()) {
    const std::string relative = std::move(pending.back());
    pending.pop_back();
    const std::string folder = relative.empty() ? root : prefix + relative;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) continue;
    while (const dirent* entry = readdir(dir.get())) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string child =
          relative.empty() ? std::string(name) : relative + "/" + std::string(name);
      unsigned char type = entry->d_type;
      // Some file systems leave the type unset. lstat is used because stat would report a link as
      // its target and the walk would then follow it.
      if (type == DT_UNKNOWN) {
        struct stat info {};
        if (::lstat((prefix + child).c_str(), &info) != 0) continue;
        type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
      }
      // Links match neither branch, so a link to a parent folder cannot make the walk endless.
      if (type == DT_REG) {
        push_file(prefix + child, list);
      } else if (type == DT_DIR) {
        pending.push_back(child);
      }
    }
  }
}

std::vector<CollectedFile> collect_upload_paths_sync(const std::vector<std::string>& paths) {
  std::vector<CollectedFile> list;
  for (const std::string& path : paths) {
    const std::optional<struct stat> info = stat_following_links(path);
    if (!info) continue;
    if (S_ISREG(info->st_mode)) {
      push_file(path, list);
    } else if (S_ISDIR(info->st_mode)) {
      collect_from_path(path, list);
    }
  }
  // readdir promises no order, so the sort makes the result repeatable. Duplicates stay: a file
  // given both directly and through its folder is listed twice.
  std::stable_sort(list.begin(), list.end(), [](const CollectedFile& a, const CollectedFile& b) {
    return a.path < b.path;  // std::string compares bytes as unsigned char
  });
  return list;
}

}  // namespace

bool is_accepted_extension(std::string_view extension) {
  if (extension.size() != 3 && extension.size() != 4) return false;
  std::string lowered(extension);
  // Only A to Z are changed, whatever the locale; the accepted list is compared as it stands.
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const auto accepted = media_kinds::accepted_extensions();
  return std::find(accepted.begin(), accepted.end(), lowered) != accepted.end();
}

std::optional<std::string> last_component(std::string_view path) {
  std::string_view last;
  bool any = false;
  std::size_t start = 0;
  // The bound includes size() so that an empty path or a trailing slash ends in one last empty
  // piece, which is skipped. "a/b/./" yields the pieces a, b, . and an empty one, and the answer
  // is b.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view piece = path.substr(start, end - start);
    if (!piece.empty() && piece != ".") {
      last = piece;
      any = true;
    }
    start = end + 1;
  }
  if (!any || last == "..") return std::nullopt;
  return std::string(last);
}

void push_file(const std::string& path, std::vector<CollectedFile>& list) {
  const std::optional<std::string> name = last_component(path);
  // Names starting with a dot end here, so the dot found below always has text before it.
  if (!name || !utf8::is_valid(*name) || name->starts_with('.')) return;
  const std::size_t dot = name->rfind('.');
  if (dot == std::string::npos || !is_accepted_extension(std::string_view(*name).substr(dot + 1))) {
    return;
  }
  // Only the folder part can still need repair, since the name has passed the UTF-8 check.
  std::string text = utf8::repair(path);
  const std::uint64_t size = size_or_zero(text);
  list.push_back(CollectedFile{*name, std::move(text), size});
}

Result<std::vector<CollectedFile>> collect_upload_paths(const std::vector<std::string>& paths) {
  try {
    return collect_upload_paths_sync(paths);
  } catch (const std::exception& error) {
    return make_error(std::string("Task collect_upload_paths failed: ") + error.what());
  }
}

Result<FileStat> stat_file(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return os_error(errno);
  // A path such as "/" has no last component and gets an empty name, not an error.
  return FileStat{last_component(path).value_or(""), path,
                  static_cast<std::uint64_t>(info.st_size)};
}

bool path_exists(const std::string& path) { return stat_following_links(path).has_value(); }

std::vector<std::uint64_t> get_file_sizes(const std::vector<std::string>& paths) {
  std::vector<std::uint64_t> sizes;
  sizes.reserve(paths.size());
  // Unreadable paths still take their place as 0, so sizes[i] belongs to paths[i].
  for (const std::string& path : paths) sizes.push_back(size_or_zero(path));
  return sizes;
}

void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  t.add("stat_file", Runs::kTask, bind_args(stat_file, required<Text>("path")));
  t.add("path_exists", Runs::kTask, bind_args(path_exists, required<Text>("path")));
  t.add("collect_upload_paths", Runs::kTask,
        bind_args(collect_upload_paths, required<Texts>("paths")));
  t.add("get_file_sizes", Runs::kTask, bind_args(get_file_sizes, required<Texts>("paths")));
}

}  // namespace nobra::paths
