// Baseline JPEG encoding of 8-bit RGB pixels. No metadata is carried along, except the
// orientation of pixels kept as stored (RgbImage::orientation other than 1), written as an EXIF
// orientation tag so viewers show them upright.
#pragma once

#include <cstdint>
#include <vector>

#include "base/result.h"
#include "src/imaging/imaging.h"
#include "src/imaging/vips_image.h"

namespace nobra::jpeg_encode {

// Quality on the IJG scale; 0 is taken as 1 and anything above 100 as 100. Chroma is kept at
// full resolution from quality 90 up (review copies, the display rendition) and halved below.
Result<std::vector<std::uint8_t>> encode(const RgbImage& image, unsigned quality);

// The same for an 8-bit RGB image of the image library, computed as the encoder reads it, with
// the orientation of its pixels (1: upright as stored).
Result<std::vector<std::uint8_t>> encode_image(const vips::Image& image, unsigned quality,
                                               std::uint16_t orientation);

}  // namespace nobra::jpeg_encode
