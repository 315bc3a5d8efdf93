// What the shell offers its add-ons beyond AppHandle: the configuration, the command line, the
// windows and the process's life. Add-ons live in shell/ and may use GTK; src/ never sees this.
//
// Thread contract: main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/context.h"

namespace nobra {

class WebWindow;

class ShellHost {
 public:
  virtual ~ShellHost() = default;

  virtual const AppConfig& config() const = 0;
  // The arguments this process was started with, without the program name.
  virtual const std::vector<std::string>& start_arguments() const = 0;

  // Called with the arguments of a later start of the program, which handed them to this one
  // and exits.
  virtual void on_later_start(std::function<void(const std::vector<std::string>&)> handler) = 0;
  // Called for every window right after it is built and before it is shown. The handler may
  // change `config.visible` to keep the window hidden.
  virtual void on_window_created(std::function<void(WebWindow&, WindowConfig& config)> handler) = 0;
  // Called once when the event loop is about to end, while the remaining windows still exist.
  virtual void on_shutdown(std::function<void()> handler) = 0;

  virtual WebWindow* find_window(std::string_view label) const = 0;
  virtual std::vector<WebWindow*> windows() const = 0;

  // Ends the event loop; the process exits with this status.
  virtual void quit(int status) = 0;
  // Ends the event loop, then runs the program again with the same arguments in this process.
  virtual void restart() = 0;
};

}  // namespace nobra
