#include "src/review_copy_warmup.h"

#include <mutex>

#include "src/imaging/imaging.h"
#include "src/imaging/jpeg_encode.h"
#include "src/watermark.h"

namespace nobra::upload {

void warm_up_review_copies() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A small marked copy runs every step a real one does: font and logo loaded, label drawn,
    // logo scaled, pixels encoded.
    RgbImage image;
    image.width = 256;
    image.height = 256;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 3, 128);
    watermark::apply_preview_watermark(image, "Studio", true);
    (void)jpeg_encode::encode(image, 90);
  });
}

}  // namespace nobra::upload
