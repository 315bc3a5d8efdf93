/*
 * Finds an installed application's desktop entry by its display name. find_application has
 * entries_by_id build one ID-to-path map over the given folders, then reads the entries in ID
 * order until an exact name turns up. The caller supplies the folders; data_dirs builds the
 * standard list from the environment. Nothing is cached, so each lookup walks the disk again.
 */
#include "src/files/desktop_entries.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

namespace nobra::desktop_entries {

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  bool application = false;
  bool hidden = false;
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// The keys of the [Desktop Entry] group that matter here.
Entry read_entry(const fs::path& path) {
  // A file that cannot be opened leaves the defaults, and with `application` false the search
  // skips it.
  Entry entry;
  std::ifstream in(path);
  std::string line;
  bool in_group = false;
  while (std::getline(in, line)) {
    std::string_view text = trim(line);
    if (text.empty() || text.front() == '#') continue;
    if (text.front() == '[') {
      in_group = text == "[Desktop Entry]";
      continue;
    }
    if (!in_group) continue;
    auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = trim(text.substr(0, equals));
    std::string_view value = trim(text.substr(equals + 1));
    // Keys must match exactly, so a translated "Name[de]" is ignored. A repeated key overwrites
    // the earlier value.
    if (key == "Name") {
      entry.name = value;
    } else if (key == "Type") {
      entry.application = value == "Application";
    } else if (key == "Hidden") {
      entry.hidden = value == "true";
    }
  }
  return entry;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool alnum_at(const std::string& s, size_t at) {
  return at < s.size() && std::isalnum(static_cast<unsigned char>(s[at]));
}

// A match counts only with no letter or digit on either side: "photoshop" is found in "adobe
// photoshop 2024" but not in "photoshopper". A rejected hit moves the search on by one character.
bool contains_words(const std::string& haystack, const std::string& needle) {
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    bool starts_word = at == 0 || !alnum_at(haystack, at - 1);
    if (starts_word && !alnum_at(haystack, at + needle.size())) return true;
  }
  return false;
}

// Desktop file ID → path, the first folder holding an ID winning.
std::map<std::string, fs::path> entries_by_id(const std::vector<fs::path>& dirs) {
  std::map<std::string, fs::path> out;
  for (const auto& dir : dirs) {
    fs::path applications = dir / "applications";
    std::error_code ec;
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(applications, ec), end; !ec && it != end;
         it.increment(ec)) {
      if (it->path().extension() == ".desktop" && it->is_regular_file(ec)) {
        found.push_back(it->path());
      }
    }
    // Directory order is unspecified, and two files of one folder can share an ID: "a/b.desktop"
    // and "a-b.desktop" both become "a-b.desktop". Sorting makes the same one, here "a/b.desktop",
    // win each time.
    std::sort(found.begin(), found.end());
    for (const auto& path : found) {
      std::string id = path.lexically_relative(applications).string();
      std::replace(id.begin(), id.end(), '/', '-');
      // emplace keeps an existing ID, so the earlier folder wins. Hidden entries are stored too,
      // which lets one mask the same ID further on.
      out.emplace(id, path);
    }
  }
  return out;
}

}  // namespace

std::vector<fs::path> data_dirs() {
  std::vector<fs::path> out;
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_DATA_HOME counts as unset and falls back to HOME.
  if (data_home && *data_home == '/') {
    out.emplace_back(data_home);
  } else if (home && *home) {
    out.push_back(fs::path(home) / ".local" / "share");
  }
  const char* value = std::getenv("XDG_DATA_DIRS");
  std::stringstream dirs(value && *value ? value : "/usr/local/share/:/usr/share/");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && dir.front() == '/') out.emplace_back(dir);
  }
  return out;
}

std::optional<fs::path> find_application(std::string_view name, const std::vector<fs::path>& dirs) {
  const std::string wanted = lower(name);
  if (wanted.empty()) return std::nullopt;
  std::optional<fs::path> partial;
  for (const auto& [id, path] : entries_by_id(dirs)) {
    Entry entry = read_entry(path);
    if (!entry.application || entry.hidden) continue;
    std::string have = lower(entry.name);
    if (have == wanted) return path;
    // Only the first partial match in ID order is kept, and the loop goes on because a later entry
    // may match exactly.
    if (!partial && contains_words(have, wanted)) partial = path;
  }
  return partial;
}

}  // namespace nobra::desktop_entries
