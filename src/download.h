// Batch downloads into a folder on the user's disk, with progress events and cancellation.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/app_handle.h"
#include "base/records.h"
#include "base/result.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::download {

// Paths already given to items of one job. Letter case is ignored, since FAT and exFAT drives
// would store two names that differ only in case as one file.
class ReservedPaths {
 public:
  bool contains(const std::filesystem::path& path) const;
  void insert(const std::filesystem::path& path);
  void erase(const std::filesystem::path& path);

 private:
  std::unordered_set<std::string> keys_;
};

// Saves every item into dest_dir, four at a time, emitting "download-progress" after each.
// Fails only when the folder cannot be created; item failures are listed in the summary.
Result<DownloadSummary> download_files(AppHandle& app, const std::string& job_id,
                                       const std::string& dest_dir,
                                       const std::vector<DownloadItem>& items);

// Marks the job as cancelled. Returns at once; safe on the main thread.
void cancel_download(const std::string& job_id);

bool is_cancelled(const std::string& job_id);

// The requested name with characters that are not allowed in file names, and the marks that
// reorder text (bidi controls, which can disguise an extension), replaced by "-".
std::string sanitize_file_name(std::string_view requested);

// A destination in `folder` for the requested name that collides neither with anything on disk
// nor with earlier items of the job (their ".part" names included); added to `reserved`. The
// name is shortened to fit the file system with ".part" added, keeping its extension.
// download_files() also keeps out of the names other running jobs hold.
std::filesystem::path reserve_path(const std::filesystem::path& folder, std::string_view requested,
                                   ReservedPaths& reserved);

// Where a destination is written until its body is complete: the name with ".part" added.
std::filesystem::path part_path(const std::filesystem::path& destination);

// Fetches url into temp_path, a new file (an existing one is never written over), flushes it to
// disk and renames it to destination once complete, never replacing a file there. Fails with
// the error text ("cancelled" when the job was cancelled); the caller removes temp_path after a
// failure.
Status fetch_to(const std::string& url, const std::filesystem::path& temp_path,
                const std::filesystem::path& destination, const std::string& job_id);

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::download
