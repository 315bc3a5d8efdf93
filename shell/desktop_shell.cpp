/*
 * Carries out desktop requests on GTK windows named by label, and passes menu, tray, file panel
 * and notification work to their helpers. Window requests go through find(), which asks windows_
 * for the manager on each call, so nothing is cached from before the manager exists. Until then,
 * or for an unknown label, show, focus and hide do nothing and the queries report no window.
 */
#include "shell/desktop_shell.h"

#include <gtk/gtk.h>

#include "shell/file_panels.h"
#include "shell/folders.h"
#include "shell/notifications.h"
#include "shell/window_manager.h"

namespace nobra {

// The quit callback needs this->, because the parameter exit hides the method of that name. exit_
// is declared before menu_bar_, so it is already set when the callback is handed over.
ShellDesktop::ShellDesktop(GtkApplication* application, const AppConfig& config,
                           std::function<WindowManager*()> windows, std::function<void(int)> exit)
    : identifier_(config.identifier),
      windows_(std::move(windows)),
      exit_(std::move(exit)),
      menu_bar_(application, {config.product_name, config.version, [this] { this->exit(0); }}),
      tray_(config.identifier, folders::cache_dir(config.identifier) / "tray") {}

ShellDesktop::~ShellDesktop() = default;

GtkWindow* ShellDesktop::find(const std::string& label) const {
  WindowManager* windows = windows_();
  WebWindow* window = windows ? windows->find(label) : nullptr;
  return window ? window->gtk_window() : nullptr;
}

bool ShellDesktop::has_window(const std::string& label) { return find(label) != nullptr; }

void ShellDesktop::show_window(const std::string& label) {
  if (GtkWindow* window = find(label)) gtk_widget_show_all(GTK_WIDGET(window));
}

void ShellDesktop::focus_window(const std::string& label) {
  if (GtkWindow* window = find(label)) gtk_window_present(window);
}

void ShellDesktop::hide_window(const std::string& label) {
  if (GtkWindow* window = find(label)) gtk_widget_hide(GTK_WIDGET(window));
}

// Tells a missing window (no value) from a hidden one (false).
std::optional<bool> ShellDesktop::window_visible(const std::string& label) {
  GtkWindow* window = find(label);
  if (!window) return std::nullopt;
  return gtk_widget_get_visible(GTK_WIDGET(window)) != FALSE;
}

void ShellDesktop::exit(int status) { exit_(status); }

Status ShellDesktop::install_menu_bar(const MenuBar& menu,
                                      std::function<void(std::string_view id)> on_item) {
  return menu_bar_.install(menu, std::move(on_item));
}

Status ShellDesktop::install_tray(TrayIcon tray) { return tray_.install(std::move(tray)); }

void ShellDesktop::open_file_panel(const FilePanel& panel, std::function<void(PanelAnswer)> done) {
  // A parent label that matches no window gives a null parent, the same as no label.
  show_file_panel(panel, panel.parent ? find(*panel.parent) : nullptr, std::move(done));
}

void ShellDesktop::post_notification(const DesktopNotification& notification,
                                     std::function<void(Status)> done) {
  post_desktop_notification(notification, std::move(done));
}

}  // namespace nobra
