// The open windows by label and the window facilities the page calls ("window.create", …).
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/command_table.h"
#include "shell/bridge.h"
#include "shell/events.h"
#include "shell/window.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

namespace nobra {

class WindowManager {
 public:
  WindowManager(WindowEnvironment environment, std::string app_identifier, EventHub& events,
                RequestRouter router);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Creates, wires and loads a window; fails when the label is taken or the page is not ours.
  Result<WebWindow*> create(const WindowConfig& config);
  // Runs for every new window after it is built and before it is loaded and shown.
  using CreatedHook = std::function<void(WebWindow&, WindowConfig&)>;
  void set_created_hook(CreatedHook hook) { created_hook_ = std::move(hook); }
  WebWindow* find(const std::string& label) const;
  std::vector<std::string> labels() const;
  // Forgets the window and destroys it; its label is free when this returns.
  bool close(const std::string& label);

  // Adds the window facilities ("close" answers "window.close"); each acts on the window named
  // by the "label" argument, else on the calling window.
  void register_operations(commands::CommandTable& t);

  struct Entry;

 private:
  // A handler that finds the window the call names and runs `operation` on it.
  using WindowOperation = std::function<Result<Json>(Entry&, GtkWindow*)>;
  commands::Handler on_window(WindowOperation operation);

  static void on_destroyed(GtkWidget* widget, void* self) noexcept;

  WindowEnvironment environment_;
  std::string app_identifier_;
  EventHub& events_;
  RequestRouter router_;
  CreatedHook created_hook_;
  std::map<std::string, std::unique_ptr<Entry>> windows_;
};

// Reads the options of "window.create" into a window configuration.
Result<WindowConfig> window_config_from_options(const std::string& label, const Json& options);

}  // namespace nobra
