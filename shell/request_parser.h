// Reads the text of a command message the page posted: strict JSON, bounded in size and depth,
// so a hostile or broken page cannot exhaust the shell's memory or stack.
// Pure: no GTK or WebKit, any thread.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/command.h"

namespace nobra {

// The largest command message accepted: its JSON text and the byte arrays beside it together
// (the bridge counts those). Large byte arrays travel by ticket, so a real message stays far
// below this.
inline constexpr std::size_t kMaxRequestBytes = 64 * 1024 * 1024;
// The deepest nesting of arrays and objects accepted inside a message.
inline constexpr int kMaxRequestDepth = 64;

// Reads a message the page posted. Duplicate keys, nesting deeper than kMaxRequestDepth and
// texts longer than kMaxRequestBytes are refused with "invalid command message: …".
Result<CommandRequest> parse_request(std::string_view message);

}  // namespace nobra
