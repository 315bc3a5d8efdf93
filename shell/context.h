// The application context: the compiled-in configuration the shell is started with.
// Built once, on the context thread, before any window exists; never changed afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json.h"
#include "shell/permissions.h"

namespace nobra {

struct WindowConfig {
  std::string label;
  std::string url;  // a page of the embedded assets, relative to the root
  std::string title;
  int width = 800;
  int height = 600;
  int min_width = 0;
  int min_height = 0;
  bool maximized = false;
  bool transparent = false;
  bool hidden_title = false;
  bool overlay_title_bar = false;
  bool visible = true;
  bool focus = true;
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  std::string csp;
  // Path patterns the asset: scheme may serve ("**" spans folders, "*" and "?" stay within one);
  // empty when the scheme is off.
  std::vector<std::string> asset_scope;
  std::vector<std::string> icons;
  Json plugins;  // add-on settings, keyed by add-on name
};

struct AppContext {
  AppConfig config;
  PermissionSet permissions;
  // Every window's icon unless it sets its own (PNG, 32 × 32); none leaves the desktop's default.
  std::vector<std::uint8_t> default_window_icon;
};

// Parses the configuration document compiled into the program.
AppContext build_context();

// Parses a configuration document; throws on a document that is not a valid configuration.
AppConfig parse_config(const std::string& document);

// The document as the build configured it.
const char* compiled_config_document();

}  // namespace nobra
