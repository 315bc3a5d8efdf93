// What native modules may ask of the shell. Plain C++: modules never see GTK or WebKit.
//
// Thread contract: every member may be called from any thread. emit() and run_on_main() queue
// work for the main loop and return at once.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace nobra {

class Desktop;

class AppHandle {
 public:
  virtual ~AppHandle() = default;

  // Sends a named event with a JSON payload to every window.
  virtual void emit(std::string_view event, Json payload) = 0;
  // Sends a named event to the window with this label only.
  virtual void emit_to(std::string_view window_label, std::string_view event, Json payload) = 0;
  // Runs the task on the main thread, after the current main-loop iteration.
  virtual void run_on_main(std::function<void()> task) = 0;

  // Native listeners: the handler runs on the main thread for every event emitted to every
  // window, for the rest of the process. Main thread.
  virtual void listen(std::string_view /*event*/, std::function<void(const Json&)> /*handler*/) {}
  // Whether a window with this label is open. Main thread.
  virtual bool has_window(std::string_view /*label*/) const { return false; }
  // Shows the window and gives it keyboard focus; false when it is not open. Main thread.
  virtual bool show_and_focus(std::string_view /*label*/) { return false; }

  // Per-user folders (XDG, named by the application identifier). Not created by these calls.
  virtual std::filesystem::path app_data_dir() const = 0;
  virtual std::filesystem::path app_config_dir() const = 0;
  virtual std::filesystem::path app_cache_dir() const = 0;

  // Windows, menu bar, tray, file panels, notifications (base/desktop.h): main thread only.
  virtual Desktop& desktop() = 0;
};

}  // namespace nobra
