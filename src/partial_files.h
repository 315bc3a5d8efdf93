// Files that exist only while a piece of work is unfinished (a download's ".part" file): the
// process keeps a list of them, so a quit removes what its cancelled work left, and a journal on
// disk, so the next start removes what a crash left.
//
// Thread contract: every function may be called from any thread.
#pragma once

#include <filesystem>

namespace nobra::partial_files {

// Keeps the list in `journal` from now on, after removing the files an earlier run listed there
// and did not finish (that run ended without cleaning up). Without a journal the list lives in
// memory only.
void use_journal(const std::filesystem::path& journal);

// A tracked file; dropping the tracker only forgets the path (the work removes or renames the
// file itself).
class Tracked {
 public:
  Tracked() = default;
  explicit Tracked(std::filesystem::path path);
  ~Tracked();
  Tracked(Tracked&& other) noexcept;
  Tracked& operator=(Tracked&& other) noexcept;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Removes every tracked file still on disk and forgets them.
void remove_all();

}  // namespace nobra::partial_files
