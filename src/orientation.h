// Turning pixel buffers by EXIF orientation, both ways, without resampling.
#pragma once

#include <cstdint>

#include "src/imaging/imaging.h"

namespace nobra::orientation {

struct Position {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
};

// Where the stored pixel (x, y) of an image stored stored_width x stored_height with the EXIF
// `orientation` (1 to 8; anything else is 1) lands in its upright form.
Position upright_position(std::uint16_t orientation, std::uint32_t x, std::uint32_t y,
                          std::uint32_t stored_width, std::uint32_t stored_height);

// The image as it is shown: the stored pixels turned by `image.orientation`; orientation 1.
RgbImage upright(const RgbImage& image);

// The inverse of upright(): an upright image turned back to how `orientation` stores it, and
// marked with it.
RgbImage as_stored(const RgbImage& upright_image, std::uint16_t orientation);

}  // namespace nobra::orientation
