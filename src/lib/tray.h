// The tray icon with its menu: Open, Sign Out, Quit; a click on the icon shows or hides "main".
#pragma once

#include <string_view>

#include "base/app_handle.h"
#include "base/desktop.h"
#include "base/result.h"

namespace nobra {

// The tray icon's image, tooltip and menu, without handlers.
TrayIcon tray_icon();

// Acts on the id of a chosen tray item; other ids are ignored. Main thread.
void handle_tray_menu(AppHandle& app, std::string_view id);

// A click on the icon: hides a visible "main", otherwise shows and focuses it. Main thread.
void handle_tray_click(AppHandle& app);

// Builds the tray icon and its handlers. Main thread.
Status setup_tray(AppHandle& app);

}  // namespace nobra
