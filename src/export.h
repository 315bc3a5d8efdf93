// Writing files of bytes where the user chose (invoices, receipts, album exports).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace nobra::file_export {

// Creates the parent folder when missing and writes the whole file, replacing an existing one.
// The bytes go to a temporary file beside it first and reach the disk before it is renamed
// into place, so a failed write or a power cut never leaves a half file in place of a good one;
// where no such file can be made the write fails, the existing file untouched. A path that is
// a link is written through: the file it names is replaced and the link stays.
Status write_binary_file(const std::string& path, const std::vector<std::uint8_t>& data);

// The file a path names once every link on the way to it is followed, including a link whose
// target does not exist yet: where a write through the path must land.
Result<std::filesystem::path> final_target(const std::filesystem::path& path);

}  // namespace nobra::file_export
