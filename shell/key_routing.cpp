#include "shell/key_routing.h"

#include <gtk/gtk.h>

namespace nobra {

namespace {

constexpr const char* kPopupKey = "nobra-menu-popup";

bool is_menu_bar_key(GtkWindow* window, const GdkEventKey* event) {
  gchar* setting = nullptr;
  g_object_get(gtk_widget_get_settings(GTK_WIDGET(window)), "gtk-menu-bar-accel", &setting,
               nullptr);
  guint key = 0;
  GdkModifierType mods{};
  if (setting) gtk_accelerator_parse(setting, &key, &mods);
  g_free(setting);
  if (key == 0) return false;
  GdkModifierType relevant = gtk_accelerator_get_default_mod_mask();
  return gdk_keyval_to_lower(event->keyval) == gdk_keyval_to_lower(key) &&
         (event->state & relevant) == static_cast<guint>(mods & relevant);
}

// The menu bar as a drop-down at the window's top-left corner.
bool drop_down_menu_bar(GtkWindow* window, GdkEventKey* event) {
  GtkApplication* application = gtk_window_get_application(window);
  GMenuModel* model = application ? gtk_application_get_menubar(application) : nullptr;
  if (!model) return false;
  auto* menu = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(window), kPopupKey));
  if (!menu) {
    menu = gtk_menu_new_from_model(model);
    gtk_menu_attach_to_widget(GTK_MENU(menu), GTK_WIDGET(window), nullptr);
    g_object_set_data(G_OBJECT(window), kPopupKey, menu);
  }
  gtk_menu_popup_at_widget(GTK_MENU(menu), GTK_WIDGET(window), GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_NORTH_WEST, reinterpret_cast<GdkEvent*>(event));
  gtk_menu_shell_select_first(GTK_MENU_SHELL(menu), TRUE);
  return true;
}

gboolean on_key_press(GtkWidget* widget, GdkEventKey* event, gpointer) noexcept {
  GtkWindow* window = GTK_WINDOW(widget);
  // The web view takes a new key and answers later: a key the page leaves unhandled comes back
  // through here, and the web view then declines it.
  if (gtk_window_propagate_key_event(window, event)) return TRUE;
  if (gtk_window_activate_key(window, event)) return TRUE;
  if (is_menu_bar_key(window, event)) drop_down_menu_bar(window, event);
  // Never fall through to the default handler: it would hand the key to the page again.
  return TRUE;
}

}  // namespace

void route_keys_to_page_first(GtkWindow* window) {
  g_signal_connect(window, "key-press-event", G_CALLBACK(on_key_press), nullptr);
}

}  // namespace nobra
