// Files the add-ons keep: owner-only folders, whole-file reads, and writes that never leave a
// half-written file behind (a temporary file beside the target, flushed to disk, then renamed
// over it).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace nobra::addons {

// Creates the folder and its parents when missing and makes the folder itself owner-only (0700).
Status ensure_private_dir(const std::filesystem::path& dir);

// Replaces the file's content atomically; the file gets `mode` (owner-only by default).
Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                             mode_t mode = 0600);

// The whole file, or nothing when it does not exist.
Result<std::optional<std::string>> read_file(const std::filesystem::path& path);

}  // namespace nobra::addons
