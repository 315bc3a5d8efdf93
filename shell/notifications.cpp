/*
 * Posts a desktop notification in three asynchronous steps: reach the session bus, ask the service
 * for its capabilities, then send the notification itself. One heap record is handed from callback
 * to callback as their user data and holds all the state. Failing to reach the bus ends the chain
 * at once, while a failed capability query only means that the body is sent unescaped. The chain
 * ends in finish(), which answers the caller and frees the record.
 */
#include "shell/notifications.h"

#include "base/log.h"

#include <gio/gio.h>

#include <cstdio>
#include <exception>

namespace nobra {

namespace {

struct PendingNotification {
  DesktopNotification notification;
  std::function<void(Status)> done;
  GDBusConnection* bus = nullptr;  // owned once the bus is reached
};

// Ends the chain: `pending` is deleted here, so a callback must not touch it afterwards.
// Exceptions from `done` stop here because the callers are noexcept functions run by GLib.
void finish(PendingNotification* pending, Status status) noexcept {
  try {
    pending->done(std::move(status));
  } catch (const std::exception& e) {
    log("notifications", "answer failed: ", e.what());
  } catch (...) {
    log("notifications", "answer failed");
  }
  if (pending->bus) g_object_unref(pending->bus);
  delete pending;
}

// Takes ownership of `error`, which may be null. The message is copied before the error is freed.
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
  // Only the arrival of a reply matters; the id inside is not kept.
  g_variant_unref(reply);
  finish(pending, {});
}

// A server that reads markup in the body would drop or mangle a client's "&" or "<".
GVariant* notify_parameters(const DesktopNotification& n, bool body_markup) {
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  if (!n.desktop_entry.empty()) {
    g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                          g_variant_new_string(n.desktop_entry.c_str()));
  }
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  const std::string body = n.body.value_or("");
  // With markup on, "A & B" is sent as "A &amp; B", which the server turns back into the original
  // text.
  g_autofree char* escaped = body_markup ? g_markup_escape_text(body.c_str(), -1) : nullptr;
  // Building the tuple consumes both builders, so neither needs clearing. The 0 asks for a new
  // notification instead of replacing one, and the -1 leaves the display time to the server.
  return g_variant_new("(susssasa{sv}i)", n.app_name.c_str(), 0u, n.icon_path.c_str(),
                       n.title.c_str(), escaped ? escaped : body.c_str(), &actions, &hints, -1);
}

bool reads_body_markup(GVariant* capabilities) {
  // Only the array is freed; the strings still belong to `capabilities`.
  g_autofree const char** names = g_variant_get_strv(capabilities, nullptr);
  for (const char** name = names; name && *name; ++name) {
    if (g_strcmp0(*name, "body-markup") == 0) return true;
  }
  return false;
}

// One call to the desktop's notification service; `reply` gets the answer.
void call_service(PendingNotification* pending, const char* method, GVariant* parameters,
                  const GVariantType* answer, GAsyncReadyCallback reply) {
  g_dbus_connection_call(pending->bus, "org.freedesktop.Notifications",
                         "/org/freedesktop/Notifications", "org.freedesktop.Notifications", method,
                         parameters, answer, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, reply, pending);
}

// Whatever the server answers about its capabilities, the notification is posted.
void on_capabilities(GObject* source, GAsyncResult* result, gpointer data) noexcept {
  auto* pending = static_cast<PendingNotification*>(data);
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) reply =
      g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  // The reply is a tuple, so the string list is its first child.
  g_autoptr(GVariant) capabilities = reply ? g_variant_get_child_value(reply, 0) : nullptr;
  const bool body_markup = capabilities && reads_body_markup(capabilities);
  call_service(pending, "Notify", notify_parameters(pending->notification, body_markup),
               G_VARIANT_TYPE("(u)"), on_reply);
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) noexcept {
  auto* pending = static_cast<PendingNotification*>(data);
  GError* error = nullptr;
  pending->bus = g_bus_get_finish(result, &error);
  if (!pending->bus) return finish(pending, from_error(error));
  g_dbus_connection_call(pending->bus, "org.freedesktop.Notifications",
                         "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                         "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE,
                         -1, nullptr, on_capabilities, pending);
}

}  // namespace

void post_desktop_notification(const DesktopNotification& notification,
                               std::function<void(Status)> done) {
  // The notification is copied because the caller's object may be gone before the callbacks run.
  auto* pending = new PendingNotification{notification, std::move(done)};
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, pending);
}

}  // namespace nobra
