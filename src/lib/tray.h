// The tray icon with its menu.
#pragma once

#include "shell/app_handle.h"
#include "src/result.h"

namespace nobra {

// Builds the tray icon and its handlers. Main thread.
Status setup_tray(AppHandle& app);

}  // namespace nobra
