// The visible mark on preview copies: a tiled, semi-transparent label and an optional logo.
#pragma once

#include <string_view>

#include "src/imaging.h"

namespace nobra::watermark {

// Draws the mark into the image in place. Never fails: without the font the image is unchanged.
void apply_preview_watermark(RgbImage& image, std::string_view label, bool show_logo);

}  // namespace nobra::watermark
