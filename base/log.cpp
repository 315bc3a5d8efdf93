#include "base/log.h"

#include <cstdio>
#include <regex>

namespace nobra {

namespace {

constexpr char kMask[] = "\xE2\x80\xA6";  // "…"

// An address's query and fragment: everything from "?" or "#" to the next white space or quote.
const std::regex& address_query() {
  static const std::regex pattern(R"(((?:https?|wss?)://[^\s?#"'<>]*)[?#][^\s"'<>]*)",
                                  std::regex::icase);
  return pattern;
}

const std::regex& bearer_token() {
  static const std::regex pattern(R"(\b(bearer|basic)\s+[^\s"',]+)", std::regex::icase);
  return pattern;
}

// key=value, key: value and "key": "value" where the key names a secret.
const std::regex& secret_field() {
  static const std::regex pattern(
      R"re(("?\b(?:[A-Za-z_-]*token|code|[A-Za-z_-]*secret|password|[A-Za-z_-]*signature|authorization|api[_-]?key|x-amz-credential)"?\s*[=:]\s*"?)[^\s"&,;}]+)re",
      std::regex::icase);
  return pattern;
}

}  // namespace

std::string redact(std::string_view text) {
  std::string out(text);
  out = std::regex_replace(out, address_query(), std::string("$1?") + kMask);
  out = std::regex_replace(out, bearer_token(), std::string("$1 ") + kMask);
  out = std::regex_replace(out, secret_field(), std::string("$1") + kMask);
  return out;
}

void log_line(std::string_view tag, std::string_view message) {
  std::string line;
  if (!tag.empty()) line += "[" + std::string(tag) + "] ";
  line += redact(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace nobra
