// The folder that holds upload derivatives and video posters until the page removes them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace nobra::upload {

// The temporary folder for derivatives, created on first use.
//
// "nobra_uploads" inside $TMPDIR when that is set, else inside a private folder of this user
// under /tmp ("nobra-<uid>", mode 0700). Created with its missing parents on every call (the
// user may have deleted it); a link planted in its place, or a folder of another user, is
// refused.
Result<std::filesystem::path> upload_temp_dir();

// Where upload_temp_dir() is, without creating or checking anything.
std::filesystem::path upload_temp_dir_location();

// A text unique within the process for derivative file names: the current time's whole
// milliseconds since the epoch followed by its nanoseconds within the second. Two calls never
// give the same text, on any thread: a clock that has not moved on is stepped a nanosecond.
std::string derivative_uid();

// Writes the whole file, creating it (mode 0600) or replacing its contents; never follows a
// link in the file's place. Fails with the system's error text.
Status write_temp_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace nobra::upload
