// The web-view shell: GTK application, windows, schemes and add-ons. The application's own
// code configures it through ShellBuilder and never touches GTK or WebKit itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/app_handle.h"
#include "base/command.h"
#include "shell/addon.h"
#include "shell/context.h"

namespace nobra {

// Runs once on the main thread right after the window "main" was created. An error is fatal.
using SetupFn = std::function<Status(AppHandle&)>;

// What the application does at quit, around the wait for its command tasks (main thread, after
// the event loop ended): `stop` tells running work to end (transfers, child programs), `after`
// removes what cancelled work left behind.
struct QuitSteps {
  std::function<void()> stop;
  std::function<void()> after;
};

class ShellBuilder {
 public:
  ShellBuilder& addon(std::unique_ptr<Addon> addon);
  ShellBuilder& invoke_handler(CommandHandler handler);
  ShellBuilder& setup(SetupFn setup);
  ShellBuilder& on_quit(QuitSteps steps);

  // Starts the event loop with the context and returns the process exit status once it ends.
  // `args` are the program's arguments without the program name.
  int run(AppContext context, std::vector<std::string> args);

 private:
  std::vector<std::unique_ptr<Addon>> addons_;
  CommandHandler command_handler_;
  SetupFn setup_;
  QuitSteps quit_steps_;
};

}  // namespace nobra
