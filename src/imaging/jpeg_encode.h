// Baseline JPEG encoding of 8-bit RGB pixels. No metadata is carried along, except the
// orientation of pixels kept as stored (RgbImage::orientation other than 1), written as an EXIF
// orientation tag so viewers show them upright.
#pragma once

#include <cstdint>
#include <vector>

#include "base/result.h"
#include "src/imaging/imaging.h"

namespace nobra::jpeg_encode {

// Quality on the IJG scale; 0 is taken as 1 and anything above 100 as 100. Chroma is kept at
// full resolution from quality 90 up (review copies, the display rendition) and halved below.
Result<std::vector<std::uint8_t>> encode(const RgbImage& image, unsigned quality);

}  // namespace nobra::jpeg_encode
