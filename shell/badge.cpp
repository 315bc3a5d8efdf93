/*
 * Broadcasts the badge count as a signal on the session bus and quietly does nothing without a
 * bus.
 */
#include "shell/badge.h"

#include <gio/gio.h>

#include <string>

namespace nobra {

void set_launcher_badge(std::string_view app_identifier, std::optional<std::int64_t> count) {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return;
  // A count of 3 is sent as 3 and visible; none, 0 or -2 is sent as 0 and hidden.
  const bool visible = count && *count > 0;
  std::string app_uri = "application://" + std::string(app_identifier) + ".desktop";
  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&properties, "{sv}", "count", g_variant_new_int64(visible ? *count : 0));
  g_variant_builder_add(&properties, "{sv}", "count-visible", g_variant_new_boolean(visible));
  // Takes over the floating variant, which has consumed the builder, so neither is released here.
  g_dbus_connection_emit_signal(bus, nullptr, "/com/nobra/desktop/launcher",
                                "com.canonical.Unity.LauncherEntry", "Update",
                                g_variant_new("(sa{sv})", app_uri.c_str(), &properties), nullptr);
  g_object_unref(bus);
}

}  // namespace nobra
