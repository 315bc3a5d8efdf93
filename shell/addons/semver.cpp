/*
 * Turns version text into a Version and ranks two of them. parse_version cuts the text down from
 * its end: first what follows "+", then the pre-release after "-", and what is left must be
 * exactly three numbers. compare_versions goes through the numbers first and looks at pre-release
 * identifiers only when those are equal. It relies on the parser having refused leading zeros,
 * because numeric identifiers are ranked by their length.
 */
#include "shell/addons/semver.h"

#include <charconv>

namespace nobra::addons {

namespace {

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A numeric part: digits, no leading zero.
std::optional<std::uint64_t> number(std::string_view text) {
  // "0" passes, while "01" and an empty text do not.
  if (!all_digits(text) || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for 64 bits makes from_chars report an error, so the whole version is
  // refused rather than wrapped.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool valid_identifier(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    if (!ok) return false;
  }
  return !(all_digits(text) && text.size() > 1 && text[0] == '0');
}

int compare_identifiers(const std::string& a, const std::string& b) {
  bool a_number = all_digits(a);
  bool b_number = all_digits(b);
  if (a_number && b_number) {
    // With no leading zeros the longer number is the larger, so "9" ranks below "10" and digits of
    // any length compare without overflow.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
  if (a_number != b_number) return a_number ? -1 : 1;  // numbers rank below words
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && (text.front() == 'v' || text.front() == 'V')) text.remove_prefix(1);
  // Build metadata goes first because it may hold a "-" itself: "1.0.0+a-b" has no pre-release.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    std::string_view build = text.substr(plus + 1);
    if (build.empty()) return std::nullopt;
    text = text.substr(0, plus);
  }
  Version version;
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    std::string_view pre = text.substr(dash + 1);
    text = text.substr(0, dash);
    for (;;) {
      auto dot = pre.find('.');
      std::string_view identifier = pre.substr(0, dot);
      if (!valid_identifier(identifier)) return std::nullopt;
      version.prerelease.emplace_back(identifier);
      if (dot == std::string_view::npos) break;
      pre.remove_prefix(dot + 1);
    }
  }
  std::uint64_t* parts[] = {&version.major, &version.minor, &version.patch};
  for (int i = 0; i < 3; ++i) {
    auto dot = text.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) return std::nullopt;
    auto value = number(text.substr(0, dot));
    if (!value) return std::nullopt;
    *parts[i] = *value;
    text = i < 2 ? text.substr(dot + 1) : std::string_view();
  }
  return version;
}

int compare_versions(const Version& a, const Version& b) {
  for (auto [x, y] : {std::pair{a.major, b.major}, {a.minor, b.minor}, {a.patch, b.patch}}) {
    if (x != y) return x < y ? -1 : 1;
  }
  // A pre-release ranks below its release.
  if (a.prerelease.empty() != b.prerelease.empty()) return a.prerelease.empty() ? 1 : -1;
  for (size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i) {
    if (int order = compare_identifiers(a.prerelease[i], b.prerelease[i])) return order;
  }
  if (a.prerelease.size() == b.prerelease.size()) return 0;
  // The shared identifiers are equal, so the longer list wins: "1.0.0-beta" precedes
  // "1.0.0-beta.1".
  return a.prerelease.size() < b.prerelease.size() ? -1 : 1;
}

}  // namespace nobra::addons
