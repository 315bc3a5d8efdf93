#include "shell/request_parser.h"

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace nobra {
namespace {

// Rejects an object that names one key twice, and nesting beyond the limit, at any depth. The
// limit is checked as each array or object opens, before anything deeper is built: copying or
// walking a deeply nested value later would recurse once per level.
Json parse_strict(std::string_view text) {
  // One set per open object: the upload session record names one key per file, thousands of them.
  std::vector<std::unordered_set<std::string>> keys;
  return Json::parse(text, [&](int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        if (depth >= kMaxRequestDepth) throw std::invalid_argument("nested too deeply");
        keys.emplace_back();
        break;
      case Json::parse_event_t::array_start:
        if (depth >= kMaxRequestDepth) throw std::invalid_argument("nested too deeply");
        break;
      case Json::parse_event_t::object_end:
        keys.pop_back();
        break;
      case Json::parse_event_t::key: {
        const auto& key = parsed.get_ref<const std::string&>();
        if (!keys.back().insert(key).second) {
          throw std::invalid_argument("duplicate field `" + key + "`");
        }
        break;
      }
      default:
        break;
    }
    return true;
  });
}

}  // namespace

Result<CommandRequest> parse_request(std::string_view message) {
  if (message.size() > kMaxRequestBytes) {
    return make_error("invalid command message: larger than " +
                      std::to_string(kMaxRequestBytes / (1024 * 1024)) + " MB");
  }
  Json parsed;
  try {
    parsed = parse_strict(message);
  } catch (const std::exception& e) {
    return make_error(std::string("invalid command message: ") + e.what());
  }
  if (!parsed.is_object() || !parsed.contains("cmd") || !parsed["cmd"].is_string()) {
    return make_error("invalid command message: expected {cmd, args}");
  }
  CommandRequest request;
  request.name = parsed["cmd"].get<std::string>();
  auto args = parsed.find("args");
  request.args = args == parsed.end() ? Json::object() : std::move(*args);
  return request;
}

}  // namespace nobra
