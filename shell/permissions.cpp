/*
 * Decides whether a window may call a command: the JSON document gives window label patterns and
 * granted command names, and a call needs both its name in the set and a pattern that fits its
 * label.
 */
#include "shell/permissions.h"

#include "base/json.h"

namespace nobra {

const char* compiled_permission_document();

PermissionSet PermissionSet::parse(const std::string& document) {
  Json j = Json::parse(document);
  PermissionSet set;
  set.windows_ = j.at("windows").get<std::vector<std::string>>();
  for (const auto& command : j.at("granted")) set.granted_.insert(command.get<std::string>());
  return set;
}

PermissionSet PermissionSet::compiled() { return parse(compiled_permission_document()); }

bool PermissionSet::allows(std::string_view command, std::string_view window_label) const {
  if (!granted_.contains(command)) return false;
  for (const auto& pattern : windows_) {
    if (label_matches(pattern, window_label)) return true;
  }
  return false;
}

bool label_matches(std::string_view pattern, std::string_view label) {
  if (pattern.empty()) return label.empty();
  if (pattern.front() == '*') {
    // Tries every length for the star. The `<=` includes the empty rest, so "main*" also matches
    // "main".
    for (size_t skip = 0; skip <= label.size(); ++skip) {
      if (label_matches(pattern.substr(1), label.substr(skip))) return true;
    }
    return false;
  }
  return !label.empty() && pattern.front() == label.front() &&
         label_matches(pattern.substr(1), label.substr(1));
}

}  // namespace nobra
