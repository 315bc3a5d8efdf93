#include "shell/render_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace nobra::render_settings {

namespace {

// Mesa's reading of a yes/no variable: these turn it on, anything else leaves it off.
bool switched_on(std::string_view value) {
  constexpr std::array<std::string_view, 5> kYes{"1", "y", "yes", "t", "true"};
  std::string lower(value);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kYes.begin(), kYes.end(), lower) != kYes.end();
}

std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// Opening the node, rather than only looking for it, also catches a node that exists but that
// this user, or the container the process runs in, may not use. It is the same open Mesa makes
// when it starts, and the first node that opens is enough.
bool render_node_usable() {
  std::error_code error;
  std::filesystem::directory_iterator nodes("/dev/dri", error);
  if (error) return false;
  for (const auto& node : nodes) {
    if (!node.path().filename().string().starts_with("renderD")) continue;
    int fd = ::open(node.path().c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    ::close(fd);
    return true;
  }
  return false;
}

}  // namespace

bool paint_on_cpu(const RenderFacts& facts) {
  if (facts.cpu_painting) return false;
  if (facts.software_gl && switched_on(*facts.software_gl)) return true;
  return !facts.render_node_usable;
}

void apply() {
  RenderFacts facts{variable(kCpuPaintingVariable), variable(kSoftwareGlVariable),
                    render_node_usable()};
  if (paint_on_cpu(facts)) setenv(kCpuPaintingVariable, "1", 0);
}

}  // namespace nobra::render_settings
