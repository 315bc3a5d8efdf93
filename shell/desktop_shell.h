// The shell's implementation of the desktop facilities (base/desktop.h). Main thread only,
// except identifier().
#pragma once

#include <functional>
#include <string>

#include "base/desktop.h"
#include "shell/context.h"
#include "shell/menu_bar.h"
#include "shell/tray_icon.h"

typedef struct _GtkApplication GtkApplication;
typedef struct _GtkWindow GtkWindow;

namespace nobra {

class WindowManager;

class ShellDesktop final : public Desktop {
 public:
  // `windows` gives the window manager once the loop runs (null before); `exit` ends the loop with
  // a status.
  ShellDesktop(GtkApplication* application, const AppConfig& config,
               std::function<WindowManager*()> windows, std::function<void(int)> exit);
  ~ShellDesktop() override;

  std::string identifier() const override { return identifier_; }
  bool has_window(const std::string& label) override;
  void show_window(const std::string& label) override;
  void focus_window(const std::string& label) override;
  void hide_window(const std::string& label) override;
  std::optional<bool> window_visible(const std::string& label) override;
  void exit(int status) override;
  Status install_menu_bar(const MenuBar& menu,
                          std::function<void(std::string_view id)> on_item) override;
  Status install_tray(TrayIcon tray) override;
  void open_file_panel(const FilePanel& panel, std::function<void(PanelAnswer)> done) override;
  void post_notification(const DesktopNotification& notification,
                         std::function<void(Status)> done) override;

 private:
  GtkWindow* find(const std::string& label) const;

  std::string identifier_;
  std::function<WindowManager*()> windows_;
  std::function<void(int)> exit_;
  MenuBarInstaller menu_bar_;
  TrayIconHolder tray_;
};

}  // namespace nobra
