// The application's icons, compiled into the program (generated from icons/ by the build).
#pragma once

#include <cstdint>
#include <span>

namespace nobra::icons {

// The tray icon's image (PNG, 256 × 256).
std::span<const std::uint8_t> tray_png();
// The application icon for the desktop entry and notifications (PNG, 128 × 128).
std::span<const std::uint8_t> app_icon_png();
// The windows' own icon (PNG, 32 × 32).
std::span<const std::uint8_t> window_icon_png();

}  // namespace nobra::icons
