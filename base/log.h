// The one way native code writes diagnostics: "[tag] message" on standard error, one line written
// in one piece. It is also the one place that keeps secrets out of them: before a line is written,
// the query of every address (where signed addresses carry their signature), bearer tokens and
// the values of fields named like a token, code, secret, password or signature are masked.
//
// Thread contract: any thread.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace nobra {

// The text with every secret it appears to carry replaced by "…".
std::string redact(std::string_view text);

// Writes one line; an empty tag writes the message alone.
void log_line(std::string_view tag, std::string_view message);

// log("download", name, ": ", error) — the parts are written one after the other.
template <class... Parts>
void log(std::string_view tag, const Parts&... parts) {
  std::ostringstream message;
  (message << ... << parts);
  log_line(tag, message.str());
}

}  // namespace nobra
