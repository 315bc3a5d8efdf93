// The menu bar and the events its items send to the page. The model is plain data; the shell
// renders it (shell/menu_bar.h).
#pragma once

#include <string_view>

#include "base/app_handle.h"
#include "base/desktop.h"
#include "base/result.h"

namespace nobra {

// The application's menu bar: Nobra, File, Edit, View, Window.
MenuBar app_menu_bar();

// Acts on the id of a chosen item: sends its event to every window and brings "main" forward.
// Ids of other menus and of the standard items are ignored. Main thread.
void handle_menu_event(AppHandle& app, std::string_view id);

// Builds the menu bar and installs its handler. Main thread.
Status setup_app_menu(AppHandle& app);

}  // namespace nobra
