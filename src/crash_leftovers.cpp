/*
 * Works out which spool and cache folders this app uses and deletes the abandoned temporary files
 * in them, logging how many went from each.
 */
#include "src/crash_leftovers.h"

#include "base/log.h"
#include "src/album_cache.h"
#include "src/files/leftovers.h"
#include "src/media_cache.h"

namespace nobra::crash_leftovers {
namespace {

void report(const std::filesystem::path& folder, const std::vector<std::string>& removed) {
  if (!removed.empty()) log("leftovers", "removed ", removed.size(), " from ", folder.string());
}

}  // namespace

Folders folders_of(const AppHandle& app, std::filesystem::path spool_folder) {
  Folders folders{std::move(spool_folder), {}};
  for (auto cache :
       {album_cache::gallery_music_preview_dir(app), album_cache::album_cache_dir(app)}) {
    // A cache folder whose path is unknown is skipped, not an error.
    if (cache) folders.caches.push_back(*cache);
  }
  return folders;
}

void remove(const Folders& folders) {
  // Spool and cache folders have different name tests, so files matching neither pattern's folder
  // stay.
  report(folders.spools, leftovers::remove_unopened(folders.spools, leftovers::is_transfer_spool));
  for (const auto& cache : folders.caches) {
    report(cache, leftovers::remove_unopened(cache, leftovers::is_unique_sibling));
  }
}

}  // namespace nobra::crash_leftovers
