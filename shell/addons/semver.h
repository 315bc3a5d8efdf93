// Semantic versions as the updater compares them (semver 2.0.0 precedence).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nobra::addons {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers after "-"
};

// "1.2.3", "v1.2.3-beta.2+build.5" (one leading "v" or "V" and surrounding blanks allowed; build
// metadata ignored). Nothing for a text that is no version.
std::optional<Version> parse_version(std::string_view text);

// Negative, zero or positive as a precedes, equals or follows b.
int compare_versions(const Version& a, const Version& b);

}  // namespace nobra::addons
