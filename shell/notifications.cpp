#include "shell/notifications.h"

#include <gio/gio.h>

#include <cstdio>
#include <exception>

namespace nobra {

namespace {

struct PendingNotification {
  DesktopNotification notification;
  std::function<void(Status)> done;
};

void finish(PendingNotification* pending, Status status) noexcept {
  try {
    pending->done(std::move(status));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[notifications] answer failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "[notifications] answer failed\n");
  }
  delete pending;
}

Status from_error(GError* error) {
  std::string message = error ? error->message : "the notification was not posted";
  g_clear_error(&error);
  return make_error(std::move(message));
}

void on_reply(GObject* source, GAsyncResult* result, gpointer data) noexcept {
  auto* pending = static_cast<PendingNotification*>(data);
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (!reply) return finish(pending, from_error(error));
  g_variant_unref(reply);
  finish(pending, {});
}

GVariant* notify_parameters(const DesktopNotification& n) {
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  if (!n.desktop_entry.empty()) {
    g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                          g_variant_new_string(n.desktop_entry.c_str()));
  }
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  const std::string body = n.body.value_or("");
  return g_variant_new("(susssasa{sv}i)", n.app_name.c_str(), 0u, n.icon_path.c_str(),
                       n.title.c_str(), body.c_str(), &actions, &hints, -1);
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) noexcept {
  auto* pending = static_cast<PendingNotification*>(data);
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  if (!bus) return finish(pending, from_error(error));
  g_dbus_connection_call(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                         "org.freedesktop.Notifications", "Notify",
                         notify_parameters(pending->notification), G_VARIANT_TYPE("(u)"),
                         G_DBUS_CALL_FLAGS_NONE, -1, nullptr, on_reply, pending);
  g_object_unref(bus);
}

}  // namespace

void post_desktop_notification(const DesktopNotification& notification,
                               std::function<void(Status)> done) {
  auto* pending = new PendingNotification{notification, std::move(done)};
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, pending);
}

}  // namespace nobra
