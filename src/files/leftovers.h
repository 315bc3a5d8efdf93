// Temporary files a killed run left in folders that several running instances may share: the
// spool folder under the temporary folder serves every instance of the user (one per desktop
// session, or per data folder in test builds), a cache folder every instance of its data
// folder. A file there counts as left behind when no process holds it open: whoever writes one
// keeps it open from the moment it is created until it is renamed into place or removed, so a
// live instance's files are never taken for leftovers.
//
// Thread contract: any thread; touches only the disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nobra::leftovers {

// "transfer-<hex digits>.part": bytes the page uploads ahead of a save.
bool is_transfer_spool(std::string_view name);

// "<name>.tmp-XXXXXX": a file written beside its final name and renamed into place
// (file_io::create_unique_sibling).
bool is_unique_sibling(std::string_view name);

// Removes the regular files of this user in `folder` whose names `matches` accepts and that no
// process has open. Gives the names removed; a missing folder has none.
std::vector<std::string> remove_unopened(const std::filesystem::path& folder,
                                         bool (*matches)(std::string_view name));

}  // namespace nobra::leftovers
