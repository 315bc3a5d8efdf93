// Which shell facilities each window may call. The application's own commands are not gated;
// every prefixed command ("store.get") must be granted to the calling window's label.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nobra {

class PermissionSet {
 public:
  // Parses the permission document; throws when it is malformed.
  static PermissionSet parse(const std::string& document);
  // The document compiled into the program.
  static PermissionSet compiled();

  bool allows(std::string_view command, std::string_view window_label) const;
  const std::vector<std::string>& windows() const { return windows_; }

 private:
  std::vector<std::string> windows_;  // label patterns; "*" matches any run of characters
  std::set<std::string, std::less<>> granted_;
};

// Shell-style matching of a window label against a pattern with "*" wildcards.
bool label_matches(std::string_view pattern, std::string_view label);

}  // namespace nobra
