#include "src/imaging/jpeg_encode.h"

#include <algorithm>
#include <cstring>

#include "src/imaging/vips_image.h"

namespace nobra::jpeg_encode {

Result<std::vector<std::uint8_t>> encode(const RgbImage& image, unsigned quality) {
  if (!vips::ensure_started()) return make_error(vips::error_text());
  if (image.pixels.size() != std::size_t{image.width} * image.height * 3) {
    return make_error("pixel buffer does not match the image size");
  }
  const int q = static_cast<int>(std::clamp(quality, 1u, 100u));
  // Wraps the pixels without copying them; `image` outlives the wrapper.
  vips::Image source = vips::Image::adopt(vips_image_new_from_memory(
      image.pixels.data(), image.pixels.size(), static_cast<int>(image.width),
      static_cast<int>(image.height), 3, VIPS_FORMAT_UCHAR));
  if (!source) return make_error(vips::error_text());
  void* buffer = nullptr;
  std::size_t length = 0;
  const VipsForeignSubsample subsample =
      q >= 90 ? VIPS_FOREIGN_SUBSAMPLE_OFF : VIPS_FOREIGN_SUBSAMPLE_ON;
  if (vips_jpegsave_buffer(source.get(), &buffer, &length, "Q", q, "subsample_mode", subsample,
                           "optimize_coding", TRUE, "interlace", FALSE, "strip", TRUE, nullptr)) {
    return make_error(vips::error_text());
  }
  std::vector<std::uint8_t> bytes(length);
  if (length) std::memcpy(bytes.data(), buffer, length);
  g_free(buffer);
  return bytes;
}

}  // namespace nobra::jpeg_encode
