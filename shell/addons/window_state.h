// What the window-state add-on remembers of each window, and its file ".window-state.json" in the
// per-user configuration folder: {"<label>": {width, height, x, y, maximized, visible, decorated,
// fullscreen}, …}. Size and position are those of the normal (not maximized, not full-screen)
// window; a size of 0 means none was seen yet.
#pragma once

#include <map>
#include <string>

#include "base/json.h"

namespace nobra::addons {

struct WindowState {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;

  bool has_size() const { return width > 0 && height > 0; }
  Json to_json() const;
  // Missing or mistyped fields keep their defaults.
  static WindowState from_json(const Json& json);
};

// Reads the file's text; a text that is not an object of states gives none.
std::map<std::string, WindowState> parse_window_states(const std::string& text);
std::string window_states_text(const std::map<std::string, WindowState>& states);

}  // namespace nobra::addons
