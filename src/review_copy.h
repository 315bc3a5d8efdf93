// Review copies and proofs of ordinary images (JPEG, PNG, GIF, WebP, TIFF, BMP; not camera RAW)
// made by one demand-driven libvips pipeline: the decoder reduces the JPEG while reading it, the
// pixels are converted to 8-bit RGB and resampled, the mark is composited strip by strip, and
// the JPEG encoder pulls each strip through into memory. No stage holds the whole image, so the
// first copy of a session pays for a few strips of memory instead of several full-size buffers.
//
// Thread contract: a plain blocking call; any number may run at once.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"
#include "src/imaging/image_decode.h"
#include "src/upload.h"

namespace nobra::review_copy {

// The preview mark drawn on the copy: the studio's label and whether the logo goes with it.
struct Mark {
  std::string label;
  bool show_logo = false;
};

// The copy of the file at `path` at the size `target` computes from the stored size, resampled
// with `kernel`, marked when `mark` is given (upright as the photo is shown, while the pixels
// stay as stored and carry their EXIF orientation) and encoded at `quality`. The decoder is
// chosen by the extension. Every failure, a damaged file found while encoding included, reads
// "Failed to open image '<path>': <cause>".
Result<upload::EncodedImage> make(const std::string& path, const image_decode::SizeRule& target,
                                  VipsKernel kernel, std::uint8_t quality,
                                  const std::optional<Mark>& mark);

// Runs a tiny copy through every stage, so the image library's operations, the JPEG codec and
// the mark's font and logo are loaded before the first real copy needs them.
void warm_up();

}  // namespace nobra::review_copy
