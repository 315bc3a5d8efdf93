/*
 * Forwards events to the page and raises the main window. Each function checks for the window
 * itself, because show_main is also called on its own.
 */
#include "src/lib/main_window.h"

#include "base/desktop.h"

namespace nobra {

void emit_to_main(AppHandle& app, std::string_view event, Json payload) {
  if (!app.desktop().has_window(kMainWindow)) return;
  app.emit(event, std::move(payload));
  show_main(app);
}

void show_main(AppHandle& app) {
  Desktop& desktop = app.desktop();
  if (!desktop.has_window(kMainWindow)) return;
  desktop.show_window(kMainWindow);
  desktop.focus_window(kMainWindow);
}

}  // namespace nobra
