// Turning pixel buffers by EXIF orientation, both ways, without resampling.
#pragma once

#include "src/imaging/imaging.h"

namespace nobra::orientation {

// The image as it is shown: the stored pixels turned by `image.orientation`; orientation 1.
RgbImage upright(const RgbImage& image);

// The inverse of upright(): an upright image turned back to how `orientation` stores it, and
// marked with it.
RgbImage as_stored(const RgbImage& upright_image, std::uint16_t orientation);

}  // namespace nobra::orientation
