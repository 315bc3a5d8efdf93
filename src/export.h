// Writing files of bytes where the user chose (invoices, receipts, album exports).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::file_export {

// Creates the parent folder when missing and writes the whole file, replacing an existing one.
// The bytes go to a temporary file beside it first, so a failed write never leaves a half file
// in place of a good one.
Status write_binary_file(const std::string& path, const std::vector<std::uint8_t>& data);

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::file_export
