/*
 * Describes the menu bar as data and turns a chosen item's id into events for the page. kItems is
 * the shared source: app_menu_bar() takes ids, texts and accelerators from it, and
 * handle_menu_event() looks the same ids up to find the event and payload. setup_app_menu() hands
 * both to the desktop.
 */
#include "src/lib/app_menu.h"

#include "src/lib/main_window.h"

namespace nobra {

namespace {

// The items that tell the page what the user asked for.
struct AppItem {
  const char* id;
  const char* text;
  const char* accelerator;  // "" for none
  const char* event;
  const char* payload;  // nullptr: a null payload
};

// An item added here appears in the menu only once app_menu_bar() names its id. The navigation
// items share one event and differ in the payload.
constexpr AppItem kItems[] = {
    {"preferences", "Settings\u2026", "Ctrl+,", "menu-preferences", nullptr},
    {"menu_sign_out", "Sign Out", "", "menu-sign-out", nullptr},
    {"reload", "Reload", "Ctrl+R", "menu-reload", nullptr},
    {"command_palette", "Command Palette\u2026", "Ctrl+K", "menu-command-palette", nullptr},
    {"nav_selections", "Collections", "Ctrl+1", "menu-navigate", "selections"},
    {"nav_collaboration", "Bookings", "Ctrl+2", "menu-navigate", "collaboration"},
    {"nav_clients", "People", "Ctrl+3", "menu-navigate", "clients"},
    {"nav_money", "Money", "Ctrl+4", "menu-navigate", "money"},
    {"nav_album", "Photo Album", "Ctrl+5", "menu-navigate", "album"},
};

const AppItem* find_item(std::string_view id) {
  for (const auto& item : kItems) {
    // Compares the characters, not the pointers, since id is a string_view.
    if (item.id == id) return &item;
  }
  return nullptr;
}

// The id must be one from kItems, because the lookup result is dereferenced unchecked.
MenuEntry item(std::string_view id) {
  const AppItem& found = *find_item(id);
  return MenuEntry::item(found.id, found.text, found.accelerator);
}

MenuEntry standard(StandardAction action, const char* text, const char* accelerator = "") {
  return MenuEntry::standard(action, text, accelerator);
}

MenuEntry separator() { return MenuEntry::separator(); }

}  // namespace

// Standard items carry an action instead of an id from kItems, so they have no event to send.
// Close Window stands in both File and Window with the same accelerator.
MenuBar app_menu_bar() {
  return {{
      {"Nobra",
       {standard(StandardAction::kAbout, "About Nobra"), separator(), item("preferences"),
        separator(), item("menu_sign_out"), separator(),
        standard(StandardAction::kQuit, "Quit", "Ctrl+Q")}},
      {"File", {standard(StandardAction::kCloseWindow, "Close Window", "Ctrl+W")}},
      {"Edit",
       {standard(StandardAction::kUndo, "Undo", "Ctrl+Z"),
        standard(StandardAction::kRedo, "Redo", "Ctrl+Shift+Z"), separator(),
        standard(StandardAction::kCut, "Cut", "Ctrl+X"),
        standard(StandardAction::kCopy, "Copy", "Ctrl+C"),
        standard(StandardAction::kPaste, "Paste", "Ctrl+V"),
        standard(StandardAction::kSelectAll, "Select All", "Ctrl+A")}},
      {"View",
       {item("command_palette"), separator(), item("nav_selections"), item("nav_collaboration"),
        item("nav_clients"), item("nav_money"), item("nav_album"), separator(), item("reload"),
        standard(StandardAction::kFullScreen, "Full Screen", "F11")}},
      {"Window",
       {standard(StandardAction::kMinimize, "Minimize"),
        standard(StandardAction::kMaximize, "Maximize"), separator(),
        standard(StandardAction::kCloseWindow, "Close Window", "Ctrl+W")}},
  }};
}

void handle_menu_event(AppHandle& app, std::string_view id) {
  const AppItem* found = find_item(id);
  if (!found) return;
  // Choosing "nav_money" sends "menu-navigate" with "money"; "reload" sends "menu-reload" with
  // null.
  emit_to_main(app, found->event, found->payload ? Json(found->payload) : Json(nullptr));
  // Sign Out also reaches listeners of the tray's sign-out.
  if (id == "menu_sign_out") emit_to_main(app, "tray-sign-out");
}

Status setup_app_menu(AppHandle& app) {
  // The handler keeps a reference to app, so app must outlive the installed menu bar.
  return app.desktop().install_menu_bar(
      app_menu_bar(), [&app](std::string_view id) { handle_menu_event(app, id); });
}

}  // namespace nobra
