#include "shell/render_settings.h"

#include <fcntl.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace nobra::render_settings {

namespace {

// What apply() chose, for the views made after it.
RenderChoice g_choice;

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

// The engine's switches by name; one this engine does not know is left alone.
void set_feature(WebKitSettings* settings, const char* identifier, bool enabled) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (std::strcmp(webkit_feature_get_identifier(feature), identifier) == 0) {
      webkit_settings_set_feature_enabled(settings, feature, enabled);
      break;
    }
  }
  webkit_feature_list_unref(features);
}

}  // namespace

RenderChoice choose(const RenderFacts& facts) {
  RenderChoice choice;
  choice.software_gl =
      (facts.software_gl && switched_on(*facts.software_gl)) || !facts.render_node_usable;
  choice.cpu_painting = choice.software_gl && !facts.cpu_painting;
  return choice;
}

void apply() {
  g_choice =
      choose({variable(kCpuPaintingVariable), variable(kSoftwareGlVariable), render_node_usable()});
  if (g_choice.cpu_painting) setenv(kCpuPaintingVariable, "1", 0);
}

void apply_to_view(WebKitSettings* settings) {
  if (!g_choice.software_gl) return;
  set_feature(settings, "UseDamagingInformationForCompositing", true);
  set_feature(settings, "AsyncOverflowScrolling", false);
}

}  // namespace nobra::render_settings
