// Events of the menu bar and the tray, and bringing the window "main" forward after them.
// Main thread only.
#pragma once

#include <string_view>

#include "base/app_handle.h"
#include "base/json.h"

namespace nobra {

inline constexpr const char* kMainWindow = "main";

// Sends the event to every window, then shows and focuses "main". Without "main" nothing at all
// happens, not even the event.
void emit_to_main(AppHandle& app, std::string_view event, Json payload = nullptr);

// Shows and focuses "main" when it exists.
void show_main(AppHandle& app);

}  // namespace nobra
