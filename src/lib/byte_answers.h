// Byte arrays between commands and the page. Small ones travel inline ({"$bytes": base64});
// larger ones as a one-use read ticket the page fetches from the page scheme
// ({"$stream": ticket, "size": n}), so they never pass through the script-message channel.
// Bytes the page sends ahead arrive as an upload ticket, claimed here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/args.h"
#include "base/command_table.h"
#include "base/json.h"
#include "base/result.h"

namespace nobra::commands {

// Answers above this size go by ticket.
inline constexpr std::uint64_t kInlineBytesLimit = 1u << 20;

// A local file's bytes for `window`: read as read_file_bytes does, with its messages and its
// size limit. Either fails with the ticket desk's message when too many transfers are open.
Result<Json> file_bytes_answer(const std::string& path, const std::string& window);

// Bytes already in memory, for `window`.
Result<Json> memory_bytes_answer(std::vector<std::uint8_t> bytes, const std::string& window);

// write_binary_file's work for either form of its `data`.
Status write_bytes_to(const std::string& path, args::BytesOrUpload data, const std::string& window);

// The commands whose bytes may travel by ticket: read_file_bytes and fetch_http_bytes, and
// write_binary_file. They live in the wiring because tickets belong to the shell.
void register_read_commands(CommandTable& t);
void register_write_command(CommandTable& t);

}  // namespace nobra::commands
