/*
 * Keeps one Entry per open window, keyed by label, and carries out the window operations the page
 * asks for. create builds a WebWindow, connects it to the bridge, the event hub and GTK's signals,
 * runs the hook, loads it, shows it if asked, then stores it. A window leaves the map through
 * close, or through on_destroyed when GTK destroys the widget by another route; both detach the
 * label from the hub. Page calls come in through register_operations, where on_window turns a
 * label into an Entry before the operation runs.
 */
#include "shell/window_manager.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/badge.h"
#include "shell/file_drop.h"
#include "shell/schemes.h"

namespace nobra {

// A window with what the manager keeps about it.
struct WindowManager::Entry {
  std::unique_ptr<WebWindow> window;
  // For signal handlers that are given only the Entry and must reach the event hub.
  WindowManager* manager = nullptr;
  bool minimized = false;
  // The press that may start a window drag; only while the button is still down.
  GdkEvent* press = nullptr;

  ~Entry() {
    if (press) gdk_event_free(press);
  }
};

namespace {

gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) noexcept {
  auto* entry = static_cast<WindowManager::Entry*>(data);
  if (entry->press) gdk_event_free(entry->press);
  // GDK's event lasts only for this handler, while start_dragging comes later as a call from the
  // page, so a copy is kept. At most one is held: a new press frees the one before. Returning
  // FALSE lets the page have the press too.
  entry->press = gdk_event_copy(reinterpret_cast<GdkEvent*>(event));
  return FALSE;
}

gboolean on_button_release(GtkWidget*, GdkEventButton*, gpointer data) noexcept {
  auto* entry = static_cast<WindowManager::Entry*>(data);
  if (entry->press) gdk_event_free(entry->press);
  entry->press = nullptr;
  return FALSE;
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) noexcept {
  auto* entry = static_cast<WindowManager::Entry*>(data);
  entry->minimized = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  return FALSE;
}

// The check goes byte by byte in ASCII, so `albums/2-b` passes while a space or a byte of an
// accented letter fails.
bool valid_label(const std::string& label) {
  if (label.empty()) return false;
  for (char c : label) {
    if (!(g_ascii_isalnum(c) || c == '-' || c == '_' || c == '/' || c == ':')) return false;
  }
  return true;
}

Error missing_window(const std::string& label) { return make_error("window not found: " + label); }

}  // namespace

// The hub is held by reference and must outlive the manager, whose destructor still detaches from
// it.
WindowManager::WindowManager(WindowEnvironment environment, std::string app_identifier,
                             EventHub& events, RequestRouter router)
    : environment_(environment),
      app_identifier_(std::move(app_identifier)),
      events_(events),
      router_(std::move(router)) {}

// The entries are destroyed after this body, with the other members. Without the disconnect, a
// destroy signal raised then would call on_destroyed, which erases from the very map being torn
// down.
WindowManager::~WindowManager() {
  for (auto& [label, entry] : windows_) {
    g_signal_handlers_disconnect_by_data(entry->window->gtk_window(), this);
    events_.detach(label);
  }
}

Result<WindowConfig> window_config_from_options(const std::string& label, const Json& options) {
  if (!valid_label(label)) return make_error("invalid window label: " + label);
  if (!options.is_object()) return make_error("invalid window options");
  WindowConfig config;
  config.label = label;
  std::string url = options.value("url", std::string("index.html"));
  // Windows show the application's own page only.
  if (url.find("://") != std::string::npos) {
    if (!schemes::is_page_origin(url))
      return make_error("a window may only show the application's page");
    // Leaves the part after the origin; a url without `://` is passed on as it is.
    url = url.substr(std::string(schemes::kPageOrigin).size());
  }
  config.url = url;
  config.title = options.value("title", std::string());
  config.width = options.value("width", 800);
  config.height = options.value("height", 600);
  config.min_width = options.value("minWidth", 0);
  config.min_height = options.value("minHeight", 0);
  config.maximized = options.value("maximized", false);
  config.hidden_title = options.value("hiddenTitle", false);
  config.overlay_title_bar = options.value("titleBarStyle", std::string("visible")) == "overlay";
  config.focus = options.value("focus", true);
  config.visible = options.value("visible", true);
  return config;
}

Result<WebWindow*> WindowManager::create(const WindowConfig& requested) {
  // Copied because the hook may change it: url, visible and focus are read after the hook has run.
  // The label is already in use by then for the hub, so a hook must leave it alone.
  WindowConfig config = requested;
  if (windows_.contains(config.label)) {
    return make_error("a window with the label `" + config.label + "` already exists");
  }
  auto entry = std::make_unique<Entry>();
  entry->manager = this;
  entry->window = std::make_unique<WebWindow>(config, environment_);
  WebWindow& window = *entry->window;
  attach_bridge(window, router_);
  events_.attach(config.label, window.web_view());

  GtkWidget* gtk_window = GTK_WIDGET(window.gtk_window());
  // The data pointer matters: `this` marks the destroy handler, so close and the destructor can
  // disconnect it by that value, while the other handlers take the Entry, whose address stays the
  // same when the unique_ptr moves into the map.
  g_signal_connect(gtk_window, "destroy", G_CALLBACK(on_destroyed), this);
  g_signal_connect(gtk_window, "window-state-event", G_CALLBACK(on_window_state), entry.get());
  g_signal_connect(window.web_view(), "button-press-event", G_CALLBACK(on_button_press),
                   entry.get());
  g_signal_connect(window.web_view(), "button-release-event", G_CALLBACK(on_button_release),
                   entry.get());
  g_signal_connect(gtk_window, "notify::is-active",
                   G_CALLBACK(+[](GObject* object, GParamSpec*, gpointer data) noexcept {
                     auto* e = static_cast<Entry*>(data);
                     bool focused = gtk_window_is_active(GTK_WINDOW(object));
                     const std::string& label = e->window->label();
                     e->manager->events_.emit(label, "window:focus-changed",
                                              Json{{"label", label}, {"focused", focused}});
                   }),
                   entry.get());

  watch_file_drops(window.web_view(), [this, label = config.label](Json payload) {
    payload["label"] = label;
    events_.emit(label, "window:drag-drop", payload);
  });

  // The window is not in the map yet, so find and labels do not know it while the hook runs.
  if (created_hook_) created_hook_(window, config);
  window.load(config.url);
  if (config.visible) window.show();
  // Presenting would show a hidden window, so visible = false overrides focus = true.
  if (config.visible && config.focus) gtk_window_present(window.gtk_window());
  WebWindow* raw = entry->window.get();
  windows_[config.label] = std::move(entry);
  return raw;
}

WebWindow* WindowManager::find(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second->window.get();
}

std::vector<std::string> WindowManager::labels() const {
  std::vector<std::string> out;
  for (const auto& [label, _] : windows_) out.push_back(label);
  return out;
}

bool WindowManager::close(const std::string& label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return false;
  // Ownership moves to a local first: the label is free at once, and the Entry outlives
  // gtk_widget_destroy, during which its state and focus handlers may still fire. The destroy
  // handler is disconnected beforehand because its work is already done here.
  std::unique_ptr<Entry> entry = std::move(it->second);
  windows_.erase(it);
  events_.detach(label);
  GtkWidget* widget = GTK_WIDGET(entry->window->gtk_window());
  g_signal_handlers_disconnect_by_data(widget, this);
  gtk_widget_destroy(widget);
  return true;
}

// Matches by widget, since the signal carries no label. Detach comes before erase because erase
// frees the key passed to it, and the return must follow because the iterator is then invalid.
void WindowManager::on_destroyed(GtkWidget* widget, void* self) noexcept {
  auto* manager = static_cast<WindowManager*>(self);
  for (auto it = manager->windows_.begin(); it != manager->windows_.end(); ++it) {
    if (GTK_WIDGET(it->second->window->gtk_window()) == widget) {
      manager->events_.detach(it->first);
      manager->windows_.erase(it);
      return;
    }
  }
}

commands::Handler WindowManager::on_window(WindowOperation operation) {
  return [this, operation = std::move(operation)](const args::ArgReader& a,
                                                  commands::Call& call) -> Result<Json> {
    std::string label = a.all().value("label", call.window_label);
    // Looked up on each call, not when the handler is made, so a window closed in between gives an
    // error rather than a stale pointer.
    auto it = windows_.find(label);
    if (it == windows_.end()) return missing_window(label);
    Entry& entry = *it->second;
    return operation(entry, entry.window->gtk_window());
  };
}

void WindowManager::register_operations(commands::CommandTable& t) {
  using commands::Runs;
  t.add("list", Runs::kMain,
        [this](const args::ArgReader&, commands::Call&) -> Result<Json> { return Json(labels()); });
  t.add("create", Runs::kMain, [this](const args::ArgReader& a, commands::Call&) -> Result<Json> {
    const Json& args = a.all();
    std::string label = args.value("label", std::string());
    auto config = window_config_from_options(label, args.value("options", Json::object()));
    if (!config) return std::move(config).take_error();
    auto created = create(*config);
    if (!created) return std::move(created).take_error();
    return Json(nullptr);
  });
  t.add("close", Runs::kMain, on_window([this](Entry& entry, GtkWindow*) -> Result<Json> {
          // A copy, since label() refers into the window that close destroys; entry is gone after
          // that call.
          const std::string label = entry.window->label();
          close(label);
          return Json(nullptr);
        }));
  t.add("show", Runs::kMain, on_window([](Entry& entry, GtkWindow*) -> Result<Json> {
          entry.window->show();
          return Json(nullptr);
        }));
  t.add("set_focus", Runs::kMain, on_window([](Entry&, GtkWindow* window) -> Result<Json> {
          gtk_window_present(window);
          return Json(nullptr);
        }));
  t.add("is_focused", Runs::kMain, on_window([](Entry&, GtkWindow* window) -> Result<Json> {
          return Json(static_cast<bool>(gtk_window_is_active(window)));
        }));
  t.add("is_minimized", Runs::kMain,
        on_window([](Entry& entry, GtkWindow*) -> Result<Json> { return Json(entry.minimized); }));
  t.add("minimize", Runs::kMain, on_window([](Entry&, GtkWindow* window) -> Result<Json> {
          gtk_window_iconify(window);
          return Json(nullptr);
        }));
  t.add("unminimize", Runs::kMain, on_window([](Entry& entry, GtkWindow* window) -> Result<Json> {
          gtk_window_deiconify(window);
          // Cleared now so that is_minimized answers false before the state event arrives.
          entry.minimized = false;
          return Json(nullptr);
        }));
  t.add("toggle_maximize", Runs::kMain, on_window([](Entry&, GtkWindow* window) -> Result<Json> {
          if (gtk_window_is_maximized(window)) {
            gtk_window_unmaximize(window);
          } else {
            gtk_window_maximize(window);
          }
          return Json(nullptr);
        }));
  t.add("start_dragging", Runs::kMain,
        on_window([](Entry& entry, GtkWindow* window) -> Result<Json> {
          if (!entry.press) {
            return make_error("a window drag starts only while the mouse button is down");
          }
          // The drag needs the button, screen position and time of the real press, which the
          // page's call does not supply. The press is then used up, so a second call fails until a
          // button goes down again.
          auto* press = reinterpret_cast<GdkEventButton*>(entry.press);
          gtk_window_begin_move_drag(window, static_cast<gint>(press->button),
                                     static_cast<gint>(press->x_root),
                                     static_cast<gint>(press->y_root), press->time);
          gdk_event_free(entry.press);
          entry.press = nullptr;
          return Json(nullptr);
        }));
  t.add("set_badge_count", Runs::kMain, [this](const args::ArgReader& a, commands::Call& call) {
    // This handler runs at once, which is why it may capture `a` by reference. A missing, null or
    // fractional count gives set_launcher_badge no value; 3 gives it 3.
    return on_window([this, &a](Entry&, GtkWindow*) -> Result<Json> {
      const Json& args = a.all();
      const Json& count = args.contains("count") ? args["count"] : Json(nullptr);
      set_launcher_badge(app_identifier_, count.is_number_integer() ? std::optional<std::int64_t>(
                                                                          count.get<std::int64_t>())
                                                                    : std::nullopt);
      return Json(nullptr);
    })(a, call);
  });
}

}  // namespace nobra
