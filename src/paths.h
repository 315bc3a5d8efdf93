// Which files on disk count as media for an upload, and the small file queries around them.
//
// Thread contract: every function is a plain blocking call with no shared state; any number
// may run at once, also over the same folders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/records.h"
#include "base/result.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::paths {

// Media files given directly or found anywhere below given folders, sorted by the bytes of
// their paths. Missing, unreadable and unsupported paths are skipped without a trace. Fails
// only when the collection itself breaks down (out of memory).
Result<std::vector<CollectedFile>> collect_upload_paths(const std::vector<std::string>& paths);

// Applies the media-file rule to one path and appends its record when it passes.
void push_file(const std::string& path, std::vector<CollectedFile>& list);

// Whether an extension (without the dot) is one of the accepted media kinds, ASCII case aside.
bool is_accepted_extension(std::string_view extension);

// The last component of a path, as the platform's path type names it: none for "/", ".",
// "..", or a path ending in "..".
std::optional<std::string> last_component(std::string_view path);

// Name, path and size of one path, links followed. Fails with the system's error text.
Result<FileStat> stat_file(const std::string& path);

// Whether the path's metadata can be read, links followed.
bool path_exists(const std::string& path);

// The sizes of the paths in order, links followed; 0 for a path that cannot be read.
std::vector<std::uint64_t> get_file_sizes(const std::vector<std::string>& paths);

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::paths
