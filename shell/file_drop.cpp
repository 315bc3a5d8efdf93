#include "shell/file_drop.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace nobra {

namespace {

struct DropWatch {
  FileDropSink sink;
  std::vector<std::string> paths;  // of the drag in progress, once its data arrived
  bool entered = false;
  int x = 0;
  int y = 0;
  int scale = 1;

  void send(const char* type) {
    sink(Json{
        {"type", type}, {"paths", paths}, {"position", Json{{"x", x * scale}, {"y", y * scale}}}});
  }
  void reset() {
    paths.clear();
    entered = false;
  }
};

// WebKit asks for the drag's data itself while the pointer moves; the file list rides along.
void on_data_received(GtkWidget* widget, GdkDragContext*, gint x, gint y, GtkSelectionData* data,
                      guint, guint, gpointer user) noexcept {
  auto* watch = static_cast<DropWatch*>(user);
  gchar** uris = gtk_selection_data_get_uris(data);
  if (!uris) return;
  std::string list;
  for (gchar** uri = uris; *uri; ++uri) list += std::string(*uri) + "\r\n";
  g_strfreev(uris);
  watch->paths = paths_from_uri_list(list);
  if (watch->paths.empty() || watch->entered) return;
  watch->entered = true;
  watch->scale = gtk_widget_get_scale_factor(widget);
  watch->x = x;
  watch->y = y;
  watch->send("enter");
}

gboolean on_motion(GtkWidget*, GdkDragContext*, gint x, gint y, guint, gpointer user) noexcept {
  auto* watch = static_cast<DropWatch*>(user);
  watch->x = x;
  watch->y = y;
  if (watch->entered) watch->send("over");
  return FALSE;  // WebKit decides the drag's outcome
}

gboolean on_drop(GtkWidget*, GdkDragContext*, gint x, gint y, guint, gpointer user) noexcept {
  auto* watch = static_cast<DropWatch*>(user);
  watch->x = x;
  watch->y = y;
  if (watch->entered) watch->send("drop");
  watch->reset();
  return FALSE;
}

void on_leave(GtkWidget*, GdkDragContext*, guint, gpointer user) noexcept {
  auto* watch = static_cast<DropWatch*>(user);
  // GTK sends a leave right before a drop too; the drop resets the watch first.
  if (watch->entered) watch->send("leave");
  watch->reset();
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
  g_object_set_data_full(G_OBJECT(view), "nobra-file-drop", watch,
                         [](gpointer data) { delete static_cast<DropWatch*>(data); });
  g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data_received), watch);
  g_signal_connect(view, "drag-motion", G_CALLBACK(on_motion), watch);
  g_signal_connect(view, "drag-drop", G_CALLBACK(on_drop), watch);
  g_signal_connect(view, "drag-leave", G_CALLBACK(on_leave), watch);
}

}  // namespace nobra
