#include "shell/render_settings.h"

#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace nobra {

namespace {

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Mesa reads any value other than "0" / "false" as on; so do we.
bool is_on(std::string_view value) { return !value.empty() && value != "0" && value != "false"; }

bool is_software_driver(std::string_view driver) {
  return driver == "llvmpipe" || driver == "softpipe" || driver == "swrast";
}

bool has_render_node() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

Compositing choose_compositing(const GraphicsFacts& facts) {
  // An explicit choice made for WebKit itself is WebKit's to honour.
  if (facts.compositing_chosen_by_user) return Compositing::kEngineDefault;
  const bool software = !facts.has_render_node || is_on(facts.libgl_always_software) ||
                        is_software_driver(facts.gallium_driver);
  return software ? Compositing::kOff : Compositing::kEngineDefault;
}

GraphicsFacts read_graphics_facts() {
  return GraphicsFacts{
      .has_render_node = has_render_node(),
      .libgl_always_software = env_or_empty("LIBGL_ALWAYS_SOFTWARE"),
      .gallium_driver = env_or_empty("GALLIUM_DRIVER"),
      .compositing_chosen_by_user = std::getenv("WEBKIT_FORCE_COMPOSITING_MODE") != nullptr ||
                                    std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE") != nullptr,
  };
}

void apply_render_settings(WebKitSettings* settings) {
  static const Compositing choice = choose_compositing(read_graphics_facts());
  if (choice == Compositing::kOff) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
}

}  // namespace nobra
