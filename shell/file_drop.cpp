#include "shell/file_drop.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace nobra {

namespace {

struct DropWatch {
  FileDropSink sink;
  std::vector<std::string> paths;  // of the drag in progress, once its data arrived
  bool requested = false;          // the drag's file list was asked for
  bool entered = false;
  guint pending_leave = 0;  // GTK sends a leave right before a drop; it waits a moment
  int x = 0;
  int y = 0;
  int scale = 1;

  void send(const char* type) {
    sink(Json{
        {"type", type}, {"paths", paths}, {"position", Json{{"x", x * scale}, {"y", y * scale}}}});
  }
  void reset() {
    paths.clear();
    requested = false;
    entered = false;
    cancel_leave();
  }
  void cancel_leave() {
    if (pending_leave) g_source_remove(pending_leave);
    pending_leave = 0;
  }
};

GdkAtom uri_list_target() { return gdk_atom_intern_static_string("text/uri-list"); }

// A drag from another program that carries files. Drags that start in the page (they have a
// source widget here) and drags of anything else stay WebKit's.
bool is_file_drag(GdkDragContext* context) {
  if (gtk_drag_get_source_widget(context)) return false;
  for (GList* t = gdk_drag_context_list_targets(context); t; t = t->next) {
    if (GDK_POINTER_TO_ATOM(t->data) == uri_list_target()) return true;
  }
  return false;
}

gboolean on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                   gpointer user) noexcept {
  if (!is_file_drag(context)) return FALSE;
  auto* watch = static_cast<DropWatch*>(user);
  watch->cancel_leave();
  watch->x = x;
  watch->y = y;
  if (!watch->requested) {
    watch->requested = true;
    watch->scale = gtk_widget_get_scale_factor(widget);
    gtk_drag_get_data(widget, context, uri_list_target(), time);
  } else if (watch->entered) {
    watch->send("over");
  }
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  return TRUE;
}

void on_data_received(GtkWidget* widget, GdkDragContext* context, gint, gint,
                      GtkSelectionData* data, guint, guint, gpointer user) noexcept {
  auto* watch = static_cast<DropWatch*>(user);
  if (!watch->requested || !is_file_drag(context)) return;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  if (watch->entered) return;
  gchar** uris = gtk_selection_data_get_uris(data);
  std::string list;
  for (gchar** uri = uris; uri && *uri; ++uri) list += std::string(*uri) + "\r\n";
  g_strfreev(uris);
  watch->paths = paths_from_uri_list(list);
  watch->entered = true;
  watch->send("enter");  // at the pointer's last position over the view
}

gboolean on_drop(GtkWidget*, GdkDragContext* context, gint x, gint y, guint time,
                 gpointer user) noexcept {
  auto* watch = static_cast<DropWatch*>(user);
  if (!watch->requested || !is_file_drag(context)) return FALSE;
  watch->x = x;
  watch->y = y;
  if (watch->entered) watch->send("drop");
  watch->reset();
  gtk_drag_finish(context, TRUE, FALSE, time);
  return TRUE;
}

void on_leave(GtkWidget*, GdkDragContext*, guint, gpointer user) noexcept {
  auto* watch = static_cast<DropWatch*>(user);
  if (!watch->requested || watch->pending_leave) return;
  // GTK sends a leave right before a drop too: the leave is told only when no drop follows.
  watch->pending_leave = g_timeout_add(
      50,
      [](gpointer data) -> gboolean {
        auto* w = static_cast<DropWatch*>(data);
        w->pending_leave = 0;
        if (w->entered) w->send("leave");
        w->reset();
        return G_SOURCE_REMOVE;
      },
      watch);
}

}  // namespace

std::vector<std::string> paths_from_uri_list(std::string_view uri_list) {
  std::vector<std::string> paths;
  while (!uri_list.empty()) {
    size_t end = uri_list.find('\n');
    std::string_view line = uri_list.substr(0, end);
    uri_list = end == std::string_view::npos ? std::string_view() : uri_list.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string uri(line);
    g_autofree char* host = nullptr;
    g_autofree char* path = g_filename_from_uri(uri.c_str(), &host, nullptr);
    // Only files of this machine: a remote host's path would name a different file here.
    bool local = !host || g_strcmp0(host, "localhost") == 0;
    if (path && local) paths.emplace_back(path);
  }
  return paths;
}

void watch_file_drops(WebKitWebView* view, FileDropSink sink) {
  auto* watch = new DropWatch{std::move(sink), {}};
  g_object_set_data_full(G_OBJECT(view), "nobra-file-drop", watch, [](gpointer data) {
    auto* w = static_cast<DropWatch*>(data);
    w->cancel_leave();
    delete w;
  });
  g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data_received), watch);
  g_signal_connect(view, "drag-motion", G_CALLBACK(on_motion), watch);
  g_signal_connect(view, "drag-drop", G_CALLBACK(on_drop), watch);
  g_signal_connect(view, "drag-leave", G_CALLBACK(on_leave), watch);
}

}  // namespace nobra
