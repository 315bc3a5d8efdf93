// The application's menu bar rendered with GTK: a GMenu installed as the GtkApplication's menu
// bar with one action per item and the items' accelerators.
//
// The windows are undecorated and the page draws the whole window, title bar included, so the
// windows do not show the bar as a strip; desktops that show application menus themselves get
// it from the GtkApplication, and F10 (the toolkit's menu-bar key) drops it down at the window's
// top-left corner. The accelerators work in every window either way, after the page had the key
// first (shell/key_routing.h). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/desktop.h"

typedef struct _GtkApplication GtkApplication;

namespace nobra {

// What the standard items need to know of the application.
struct StandardItemContext {
  std::string product_name;
  std::string version;
  std::function<void()> quit;
};

class MenuBarInstaller {
 public:
  MenuBarInstaller(GtkApplication* application, StandardItemContext context);
  ~MenuBarInstaller();
  MenuBarInstaller(const MenuBarInstaller&) = delete;
  MenuBarInstaller& operator=(const MenuBarInstaller&) = delete;

  // Builds the menu, registers its actions and accelerators and installs it. The first invalid
  // accelerator is an error and nothing is installed.
  Status install(const MenuBar& menu, std::function<void(std::string_view id)> on_item);

  struct State;

 private:
  GtkApplication* application_;
  std::unique_ptr<State> state_;
};

// "Ctrl+Shift+Z" → "<Primary><Shift>z"; none when the text is not an accelerator.
std::optional<std::string> gtk_accelerator_name(std::string_view accelerator);

}  // namespace nobra
