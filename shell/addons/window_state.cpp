// The window-state add-on: every window's size, position, maximized, visible, decorated and
// full-screen flags are restored when it is created and saved when they change (debounced), when
// the window closes and at exit. The window "main" always starts visible.
#include "shell/addons/window_state.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "base/app_handle.h"
#include "base/log.h"
#include "shell/addons/addons.h"
#include "shell/addons/atomic_file.h"
#include "shell/addons/debounce.h"
#include "shell/shell_host.h"
#include "shell/window.h"

namespace nobra::addons {

namespace {

constexpr char kStateFile[] = ".window-state.json";
constexpr char kMainWindow[] = "main";
constexpr unsigned kSaveDelayMs = 300;

// Whether any part of the rectangle lies on a monitor, so a restored window is never off-screen.
bool on_some_monitor(const WindowState& state) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return false;
  GdkRectangle wanted{state.x, state.y, state.width, state.height};
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkRectangle area;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
    // Any overlap counts, however small: a window 800 wide at x = 1900 still passes on a monitor
    // 1920 wide, by 20 pixels, if they also share some rows. Edges that only touch do not count.
    if (gdk_rectangle_intersect(&wanted, &area, nullptr)) return true;
  }
  return false;
}

// Each open window has a Tracked, whose address is the data of its signal handlers. states_ is the
// copy in memory: the handlers and both save paths refresh it through snapshot(), and write()
// turns all of it into the file's text.
class WindowStateAddon final : public Addon {
 public:
  // Windows may still be open here, so their handlers are removed before the Tracked objects they
  // point to are freed.
  ~WindowStateAddon() override {
    save_later_.cancel();
    for (auto& [_, tracked] : tracked_) disconnect(*tracked);
  }

  std::string_view name() const override { return "window-state"; }

  Status init(AppHandle& app, ShellHost& host) override {
    file_ = app.app_config_dir() / kStateFile;
    // Two layers: the outer result tells whether reading worked, the inner one whether there was a
    // text. Without either, states_ stays empty and windows open as configured.
    if (auto text = read_file(file_); text && text->has_value()) {
      states_ = parse_window_states(**text);
    }
    host.on_window_created(
        [this](WebWindow& window, WindowConfig& config) { restore(window, config); });
    host.on_shutdown([this] { save_now(); });
    return {};
  }

 private:
  struct Tracked {
    WindowStateAddon* addon = nullptr;
    std::string label;
    GtkWindow* window = nullptr;
    bool fullscreen = false;
  };

  // Applies the saved state first and connects the handlers after, so the property changes made
  // here do not trigger on_changed(). A label without saved state keeps its configuration but is
  // tracked all the same.
  void restore(WebWindow& web_window, WindowConfig& config) {
    GtkWindow* window = web_window.gtk_window();
    if (auto it = states_.find(config.label); it != states_.end()) {
      const WindowState& saved = it->second;
      gtk_window_set_decorated(window, saved.decorated);
      if (saved.has_size()) {
        gtk_window_set_default_size(window, saved.width, saved.height);
        gtk_window_resize(window, saved.width, saved.height);
        if (on_some_monitor(saved)) gtk_window_move(window, saved.x, saved.y);
      }
      // Size first, then maximize, so leaving the maximized state can return to the saved normal
      // size. Unmaximizing overrides a configured start, but only if a normal size was ever saved.
      if (saved.maximized) {
        gtk_window_maximize(window);
      } else if (saved.has_size()) {
        gtk_window_unmaximize(window);
      }
      if (saved.fullscreen) gtk_window_fullscreen(window);
      if (config.label != kMainWindow) config.visible = saved.visible;
    }
    auto tracked = std::make_unique<Tracked>(Tracked{this, config.label, window, false});
    g_signal_connect(window, "configure-event", G_CALLBACK(on_configure), tracked.get());
    g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_state), tracked.get());
    g_signal_connect(window, "delete-event", G_CALLBACK(on_delete), tracked.get());
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), tracked.get());
    g_signal_connect(window, "notify::visible", G_CALLBACK(on_changed), tracked.get());
    g_signal_connect(window, "notify::decorated", G_CALLBACK(on_changed), tracked.get());
    // A new window may reuse a label. The old handlers go before the assignment below frees their
    // Tracked; a late signal from the old window would otherwise use freed memory.
    if (auto old = tracked_.find(config.label); old != tracked_.end()) disconnect(*old->second);
    tracked_[config.label] = std::move(tracked);
  }

  static void disconnect(Tracked& tracked) {
    g_signal_handlers_disconnect_by_data(tracked.window, &tracked);
  }

  // Reads the window's flags now; size and position only while the window is normal.
  void snapshot(const Tracked& tracked) {
    GtkWindow* window = tracked.window;
    WindowState& state = states_[tracked.label];
    state.maximized = gtk_window_is_maximized(window);
    // GTK 3 has no getter for this, so the flag comes from the last window-state event.
    state.fullscreen = tracked.fullscreen;
    state.decorated = gtk_window_get_decorated(window);
    state.visible = gtk_widget_get_visible(GTK_WIDGET(window));
    // While maximized or full-screen, the last normal geometry stays: a window of 800 by 600
    // maximized to 1920 by 1080 is saved as 800 by 600 with maximized true, and restore() applies
    // both.
    if (!state.maximized && !state.fullscreen && gtk_widget_get_realized(GTK_WIDGET(window))) {
      gtk_window_get_size(window, &state.width, &state.height);
      gtk_window_get_position(window, &state.x, &state.y);
    }
  }

  static gboolean on_configure(GtkWidget*, GdkEvent*, gpointer data) noexcept {
    auto* tracked = static_cast<Tracked*>(data);
    tracked->addon->snapshot(*tracked);
    tracked->addon->schedule_save();
    return FALSE;
  }

  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) noexcept {
    auto* tracked = static_cast<Tracked*>(data);
    tracked->fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    // A window being hidden or closed reports itself withdrawn: not a state to keep.
    if (!(event->new_window_state & GDK_WINDOW_STATE_WITHDRAWN)) {
      tracked->addon->snapshot(*tracked);
    }
    tracked->addon->schedule_save();
    return FALSE;
  }

  static void on_changed(GObject*, GParamSpec*, gpointer data) noexcept {
    // Nothing is read here; save_after_changes() takes the values as they are when the delay ends.
    static_cast<Tracked*>(data)->addon->schedule_save();
  }

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) noexcept {
    auto* tracked = static_cast<Tracked*>(data);
    tracked->addon->snapshot(*tracked);
    tracked->addon->save_now();
    return FALSE;
  }

  // The last snapshot stands: the window is already on its way out.
  static void on_destroy(GtkWidget*, gpointer data) noexcept {
    auto* tracked = static_cast<Tracked*>(data);
    WindowStateAddon* addon = tracked->addon;
    // Copied out first, since erase() frees the Tracked that data points to. With the entry gone,
    // save_now() does not read the dying window, and states_ keeps its last snapshot.
    std::string label = tracked->label;
    disconnect(*tracked);
    addon->tracked_.erase(label);
    addon->save_now();
  }

  void schedule_save() { save_later_.schedule(); }

  void save_after_changes() {
    for (auto& [_, tracked] : tracked_) snapshot(*tracked);
    write();
  }

  void save_now() {
    save_later_.cancel();
    for (auto& [_, tracked] : tracked_) {
      if (gtk_widget_get_realized(GTK_WIDGET(tracked->window))) snapshot(*tracked);
    }
    write();
  }

  void write() {
    std::string text = window_states_text(states_);
    if (text == written_) return;
    Status saved = ensure_private_dir(file_.parent_path());
    if (saved) saved = write_file_atomically(file_, text);
    if (!saved) {
      log("window-state", saved.error());
      return;
    }
    // Set only after a successful write, so a failed one is tried again at the next save even if
    // the states have not changed.
    written_ = std::move(text);
  }

  std::filesystem::path file_;
  std::map<std::string, WindowState> states_;                // every window ever seen, open or not
  std::map<std::string, std::unique_ptr<Tracked>> tracked_;  // open windows
  std::string written_;
  // Declared last, so it is destroyed first, while the maps its callback uses still exist.
  Debounce save_later_{kSaveDelayMs, [this] { save_after_changes(); }};
};

}  // namespace

Json WindowState::to_json() const {
  return Json{{"width", width},
              {"height", height},
              {"x", x},
              {"y", y},
              {"maximized", maximized},
              {"visible", visible},
              {"decorated", decorated},
              {"fullscreen", fullscreen}};
}

WindowState WindowState::from_json(const Json& json) {
  WindowState state;
  if (!json.is_object()) return state;
  auto number = [&](const char* key, int& out) {
    // Only integers pass: with "width": 800 and "height": "600", height stays 0, has_size() is
    // false, and restore() leaves size and position alone.
    if (json.contains(key) && json[key].is_number_integer()) out = json[key].get<int>();
  };
  auto flag = [&](const char* key, bool& out) {
    if (json.contains(key) && json[key].is_boolean()) out = json[key].get<bool>();
  };
  number("width", state.width);
  number("height", state.height);
  number("x", state.x);
  number("y", state.y);
  flag("maximized", state.maximized);
  flag("visible", state.visible);
  flag("decorated", state.decorated);
  flag("fullscreen", state.fullscreen);
  return state;
}

std::map<std::string, WindowState> parse_window_states(const std::string& text) {
  std::map<std::string, WindowState> states;
  // With exceptions off, broken text gives a discarded value, which is not an object, so it ends
  // as an empty map.
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return states;
  for (const auto& [label, state] : json.items()) states[label] = WindowState::from_json(state);
  return states;
}

std::string window_states_text(const std::map<std::string, WindowState>& states) {
  Json json = Json::object();
  // The map's sorted order gives equal states equal text, which write() relies on to skip a
  // needless write.
  for (const auto& [label, state] : states) json[label] = state.to_json();
  return json.dump(2);
}

std::unique_ptr<Addon> window_state() { return std::make_unique<WindowStateAddon>(); }

}  // namespace nobra::addons
