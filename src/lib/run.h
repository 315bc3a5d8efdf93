// The process entry: wires the shell, its add-ons, the command dispatcher and the set-up.
#pragma once

#include <string>
#include <vector>

#include "base/app_handle.h"
#include "base/result.h"

namespace nobra {

// Runs the application; returns the exit status when the event loop ends.
int run(std::vector<std::string> args);

// The set-up that runs once the window "main" exists. Main thread.
Status setup_app(AppHandle& app);

}  // namespace nobra
