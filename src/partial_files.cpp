#include "src/partial_files.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "src/files/file_io.h"

namespace nobra::partial_files {
namespace {

struct Registry {
  std::mutex mutex;
  std::filesystem::path journal;             // guarded by mutex; empty: in memory only
  std::vector<std::filesystem::path> paths;  // guarded by mutex
};

Registry& registry() {
  // Never destroyed: work may still end while the process exits.
  static Registry* instance = new Registry;
  return *instance;
}

// One path per line; names holding a line break are not written (such a file is still removed
// at quit, only not after a crash).
void write_journal(const Registry& r) {
  if (r.journal.empty()) return;
  std::string text;
  for (const auto& path : r.paths) {
    if (path.native().find('\n') != std::string::npos) continue;
    text += path.native();
    text += '\n';
  }
  // Rewritten in place without a flush to disk: it changes with every item, and a torn journal
  // after a power cut only leaves a few files for the user to remove.
  auto file = file_io::create_for_writing(r.journal);
  if (file) (void)file_io::write_all(file->get(), text);
}

}  // namespace

void use_journal(const std::filesystem::path& journal) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::ifstream earlier(journal);
  for (std::string line; std::getline(earlier, line);) {
    if (!line.empty() && line.front() == '/') ::unlink(line.c_str());
  }
  r.journal = journal;
  std::error_code ignored;
  std::filesystem::create_directories(journal.parent_path(), ignored);
  write_journal(r);
}

Tracked::Tracked(std::filesystem::path path) : path_(std::move(path)) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.paths.push_back(path_);
  write_journal(r);
}

Tracked::~Tracked() {
  if (path_.empty()) return;
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto found = std::find(r.paths.begin(), r.paths.end(), path_);
  if (found == r.paths.end()) return;
  r.paths.erase(found);
  write_journal(r);
}

Tracked::Tracked(Tracked&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

Tracked& Tracked::operator=(Tracked&& other) noexcept {
  if (this != &other) {
    Tracked dropped(std::move(*this));
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void remove_all() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& path : r.paths) ::unlink(path.c_str());
  r.paths.clear();
  write_journal(r);
}

}  // namespace nobra::partial_files
