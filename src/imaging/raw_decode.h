// Camera RAW development with LibRaw into 8-bit sRGB, turned by the file's own orientation.
#pragma once

#include <string>

#include "base/result.h"
#include "src/imaging/image_decode.h"
#include "src/imaging/imaging.h"

namespace nobra::raw_decode {

struct Developed {
  Result<RgbImage> image;
  bool unreadable = false;  // LibRaw does not read this file at all (another decoder may)
};

// Develops the file and resamples it to the wanted size, computed from the size of a full
// development. When a half-size development is still at least that size it is used instead:
// four times fewer pixels to demosaic, and the same output size.
Developed develop(const std::string& path, const image_decode::Request& request);

}  // namespace nobra::raw_decode
