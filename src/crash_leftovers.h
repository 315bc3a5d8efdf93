// Files a killed run (kill -9, a crash, a power cut) left half written in folders this
// instance shares with other running ones: upload spools of large saves in the temporary
// folder, and the temporary files of cache writes and audio conversions. Removed at start;
// files another running instance is still writing are kept. A download's ".part" files lie in
// the user's folders and are journaled instead (partial_files.h).
//
// Thread contract: any thread; touches only the disk.
#pragma once

#include <filesystem>
#include <vector>

#include "base/app_handle.h"

namespace nobra::crash_leftovers {

struct Folders {
  std::filesystem::path spools;               // where upload spools are made
  std::vector<std::filesystem::path> caches;  // where cache files are written beside their names
};

// The folders of this app, with spools made in `spool_folder`.
Folders folders_of(const AppHandle& app, std::filesystem::path spool_folder);

// Removes the leftovers in those folders that no running process holds open.
void remove(const Folders& folders);

}  // namespace nobra::crash_leftovers
