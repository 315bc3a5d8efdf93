// The menu bar and the events its items send to the page.
#pragma once

#include "shell/app_handle.h"
#include "src/result.h"

namespace nobra {

// Builds the menu bar and installs its handler. Main thread.
Status setup_app_menu(AppHandle& app);

}  // namespace nobra
