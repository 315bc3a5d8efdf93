// The product's logo mark: white on a transparent 1024 x 1024 ground, drawn from a few shapes.
#pragma once

#include <cstdint>
#include <vector>

namespace nobra::logo_art {

inline constexpr std::uint32_t kSide = 1024;

// RGBA, 8 bits a channel, rows top to bottom. Every pixel is white; only the alpha varies,
// so resampling never pulls dark fringes in from the transparent ground.
std::vector<std::uint8_t> draw_logo();

}  // namespace nobra::logo_art
