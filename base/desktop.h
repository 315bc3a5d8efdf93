// The desktop facilities the application's modules ask of the shell: its windows by label, the
// menu bar, the tray icon, file panels and desktop notifications. Plain C++: the modules describe
// what they want and the shell renders it with GTK.
//
// Thread contract: main thread only, except identifier().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/records.h"
#include "base/result.h"

namespace nobra {

// Items the shell performs natively, without telling the application.
enum class StandardAction {
  kAbout,
  kQuit,
  kCloseWindow,
  kUndo,
  kRedo,
  kCut,
  kCopy,
  kPaste,
  kSelectAll,
  kFullScreen,
  kMinimize,
  kMaximize,
};

struct MenuEntry {
  enum class Kind { kItem, kStandard, kSeparator };
  Kind kind = Kind::kItem;
  std::string id;  // kItem: handed to the menu's handler when chosen
  std::string text;
  // "Ctrl+,", "Ctrl+Shift+Z", "F11"; empty for none.
  std::string accelerator;
  StandardAction action = StandardAction::kAbout;  // kStandard only

  static MenuEntry item(std::string id, std::string text, std::string accelerator = {}) {
    MenuEntry entry;
    entry.id = std::move(id);
    entry.text = std::move(text);
    entry.accelerator = std::move(accelerator);
    return entry;
  }
  static MenuEntry standard(StandardAction action, std::string text, std::string accelerator = {}) {
    MenuEntry entry;
    entry.kind = Kind::kStandard;
    entry.action = action;
    entry.text = std::move(text);
    entry.accelerator = std::move(accelerator);
    return entry;
  }
  static MenuEntry separator() {
    MenuEntry entry;
    entry.kind = Kind::kSeparator;
    return entry;
  }
};

struct Submenu {
  std::string title;
  std::vector<MenuEntry> entries;
};

struct MenuBar {
  std::vector<Submenu> submenus;
};

struct TrayIcon {
  std::vector<std::uint8_t> png;  // the image, decoded by the shell
  std::string tooltip;
  std::vector<MenuEntry> menu;  // items and separators
  std::function<void(std::string_view id)> on_menu;
  // A click on the icon itself, as far as the status bar reports one.
  std::function<void()> on_click;
};

struct FilePanel {
  enum class Kind { kOpenFiles, kChooseFolder };
  Kind kind = Kind::kOpenFiles;
  bool multiple = false;
  std::vector<DialogFilter> filters;
  std::optional<std::string> parent;  // window label; none: no parent
};

// The chosen paths as the file system names them (bytes, not necessarily UTF-8); none when the
// user cancelled; an error when the panel could not be shown.
using PanelAnswer = Result<std::optional<std::vector<std::string>>>;

struct DesktopNotification {
  std::string app_name;
  std::string title;
  std::optional<std::string> body;
  std::string icon_path;      // empty: the desktop entry's icon
  std::string desktop_entry;  // the desktop file ID without ".desktop"
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The application identifier ("com.nobra.desktop"). Any thread.
  virtual std::string identifier() const = 0;

  virtual bool has_window(const std::string& label) = 0;
  virtual void show_window(const std::string& label) = 0;
  virtual void focus_window(const std::string& label) = 0;
  virtual void hide_window(const std::string& label) = 0;
  // None when the window does not exist.
  virtual std::optional<bool> window_visible(const std::string& label) = 0;

  // Ends the event loop; the process exits with this status.
  virtual void exit(int status) = 0;

  // Installs the menu bar of every window; `on_item` receives the id of a chosen kItem.
  virtual Status install_menu_bar(const MenuBar& menu,
                                  std::function<void(std::string_view id)> on_item) = 0;
  // Builds the tray icon; the shell keeps it for the life of the process. No status bar to show
  // it in is not an error.
  virtual Status install_tray(TrayIcon tray) = 0;

  // Shows a file panel without blocking the loop. `done` is called once on the main thread with
  // the answer; it may instead be destroyed unanswered (the process ending with the panel open).
  virtual void open_file_panel(const FilePanel& panel, std::function<void(PanelAnswer)> done) = 0;

  // Posts a notification without blocking the loop; `done` gets the outcome on the main thread.
  virtual void post_notification(const DesktopNotification& notification,
                                 std::function<void(Status)> done) = 0;
};

}  // namespace nobra
