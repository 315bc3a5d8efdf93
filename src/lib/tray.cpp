/*
 * Describes the tray icon, then attaches handlers that turn menu ids and clicks into window
 * actions, an event or an exit. The ids in tray_icon must match those compared in
 * handle_tray_menu, or an item does nothing.
 */
#include "src/lib/tray.h"

#include "src/icons.h"
#include "src/lib/main_window.h"

namespace nobra {

TrayIcon tray_icon() {
  TrayIcon tray;
  auto png = icons::tray_png();
  tray.png.assign(png.begin(), png.end());
  tray.tooltip = "Nobra";
  tray.menu = {
      MenuEntry::item("open", "Open"),         MenuEntry::separator(),
      MenuEntry::item("sign_out", "Sign Out"), MenuEntry::separator(),
      MenuEntry::item("quit", "Quit"),
  };
  return tray;
}

void handle_tray_menu(AppHandle& app, std::string_view id) {
  if (id == "open") {
    show_main(app);
  } else if (id == "sign_out") {
    emit_to_main(app, "tray-sign-out");
  } else if (id == "quit") {
    app.desktop().exit(0);
  }
}

void handle_tray_click(AppHandle& app) {
  Desktop& desktop = app.desktop();
  if (!desktop.has_window(kMainWindow)) return;
  // When visibility cannot be told, the window counts as hidden, so a click brings it forward.
  if (desktop.window_visible(kMainWindow).value_or(false)) {
    desktop.hide_window(kMainWindow);
  } else {
    show_main(app);
  }
}

Status setup_tray(AppHandle& app) {
  TrayIcon tray = tray_icon();
  // Both handlers hold app by reference, so it must outlive the installed tray.
  tray.on_menu = [&app](std::string_view id) { handle_tray_menu(app, id); };
  tray.on_click = [&app] { handle_tray_click(app); };
  return app.desktop().install_tray(std::move(tray));
}

}  // namespace nobra
