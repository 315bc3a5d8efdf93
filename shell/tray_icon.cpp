/*
 * Validates a PNG, builds a GTK menu and ties both to an AppIndicator. install() keeps the
 * callbacks and the indicator in one heap State, whose raw address the signal handlers receive,
 * and hands it to the holder only once the indicator exists. Later activations reach the stored
 * callbacks through that State, and their exceptions are logged instead of passed on to GTK.
 */
#include "shell/tray_icon.h"

#include "base/log.h"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <system_error>

namespace nobra {

namespace {

constexpr const char* kIconName = "nobra-tray";
constexpr const char* kItemIdKey = "nobra-tray-item";

Status check_image(const std::vector<std::uint8_t>& png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  GError* error = nullptr;
  // Closing completes the decoding, so truncated data can pass the write and still fail at the
  // close.
  bool ok = gdk_pixbuf_loader_write(loader, png.data(), png.size(), &error) &&
            gdk_pixbuf_loader_close(loader, &error);
  // The loader must be closed before its last reference goes; passing null keeps the first error
  // as the one reported.
  if (!ok) gdk_pixbuf_loader_close(loader, nullptr);
  g_object_unref(loader);
  if (ok) return {};
  std::string message = error ? error->message : "not a PNG image";
  g_clear_error(&error);
  return make_error("tray icon image: " + message);
}

// The status bar reads the image from a file; without one it shows a generic icon.
bool write_image(const std::filesystem::path& dir, const std::vector<std::uint8_t>& png) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return false;
  std::ofstream out(dir / (std::string(kIconName) + ".png"), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing first flushes the buffer, so a full disk shows in the stream state returned below.
  out.close();
  return static_cast<bool>(out);
}

// An exception must not unwind through GTK's C frames, and one leaving a noexcept callback would
// end the process.
template <class Fn>
void guarded(const char* what, Fn&& fn) noexcept {
  try {
    fn();
  } catch (const std::exception& e) {
    log("tray", what, " failed: ", e.what());
  } catch (...) {
    log("tray", what, " failed");
  }
}

}  // namespace

struct TrayIconHolder::State {
  TrayIcon tray;
  AppIndicator* indicator = nullptr;
};

namespace {

void on_item_activate(GtkMenuItem* item, gpointer data) noexcept {
  auto* state = static_cast<TrayIconHolder::State*>(data);
  const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kItemIdKey));
  if (!id || !state->tray.on_menu) return;
  guarded("menu item", [&] { state->tray.on_menu(id); });
}

void on_icon_clicked(GtkMenuItem*, gpointer data) noexcept {
  auto* state = static_cast<TrayIconHolder::State*>(data);
  if (state->tray.on_click) guarded("click", [&] { state->tray.on_click(); });
}

}  // namespace

TrayIconHolder::TrayIconHolder(std::string identifier, std::filesystem::path icon_dir)
    : identifier_(std::move(identifier)), icon_dir_(std::move(icon_dir)) {}

// Releases the indicator while State still exists, since members are destroyed after this body.
TrayIconHolder::~TrayIconHolder() {
  if (state_ && state_->indicator) g_object_unref(state_->indicator);
}

Status TrayIconHolder::install(TrayIcon tray) {
  if (Status image = check_image(tray.png); !image) return image;
  auto state = std::make_unique<State>();
  state->tray = std::move(tray);

  GtkWidget* menu = gtk_menu_new();
  GtkWidget* click_target = nullptr;
  for (const auto& entry : state->tray.menu) {
    GtkWidget* item = nullptr;
    if (entry.kind == MenuEntry::Kind::kSeparator) {
      item = gtk_separator_menu_item_new();
      // With Open, separator, Quit, separator, only the second entry is connected; a menu without
      // separators leaves the middle click without effect.
      if (!click_target) {
        click_target = item;
        g_signal_connect(item, "activate", G_CALLBACK(on_icon_clicked), state.get());
      }
    } else {
      item = gtk_menu_item_new_with_label(entry.text.c_str());
      g_object_set_data_full(G_OBJECT(item), kItemIdKey, g_strdup(entry.id.c_str()), g_free);
      g_signal_connect(item, "activate", G_CALLBACK(on_item_activate), state.get());
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_widget_show_all(menu);

  // Written before the indicator looks it up by name in icon_dir_. A failed write does not fail
  // install(): identifier_ then serves as the icon name.
  bool has_image = write_image(icon_dir_, state->tray.png);
  std::string theme_path = icon_dir_.string();
  AppIndicator* indicator =
      app_indicator_new_with_path(identifier_.c_str(), has_image ? kIconName : identifier_.c_str(),
                                  APP_INDICATOR_CATEGORY_APPLICATION_STATUS, theme_path.c_str());
  if (!indicator) {
    // No indicator has taken the menu yet, so it is destroyed here, before State goes.
    gtk_widget_destroy(menu);
    return make_error("tray icon could not be created");
  }
  // Status bars show the title as the icon's tooltip.
  app_indicator_set_title(indicator, state->tray.tooltip.c_str());
  app_indicator_set_menu(indicator, GTK_MENU(menu));
  if (click_target) app_indicator_set_secondary_activate_target(indicator, click_target);
  app_indicator_set_status(indicator, APP_INDICATOR_STATUS_ACTIVE);
  state->indicator = indicator;
  // Moving the pointer leaves State at the address the signals hold.
  state_ = std::move(state);
  return {};
}

}  // namespace nobra
