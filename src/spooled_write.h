// Putting a file of bytes the page uploaded ahead (a spool file in the private temp folder) where
// the user chose, with the guarantees of write_binary_file: the parent folder is created when
// missing, the bytes are on disk before the name points at them, and a failure leaves any file
// already at the target untouched.
#pragma once

#include <filesystem>
#include <string>

#include "base/result.h"

namespace nobra::file_export {

// Syncs the spool (open as `spool_fd`), then renames it onto the file `path` names (a link is
// written through and stays, as with write_binary_file); when the two lie on different file
// systems the bytes are copied into a temporary file beside the target, synced and renamed
// instead. The target keeps an existing file's mode, else gets 0666 less the umask.
// Failures: "Failed to create folder: {}", "Failed to write file: {}". The spool file itself is
// the caller's to remove when this fails (on success it is gone or moved).
Status move_spool_into_place(const std::filesystem::path& spool, int spool_fd,
                             const std::string& path);

}  // namespace nobra::file_export
