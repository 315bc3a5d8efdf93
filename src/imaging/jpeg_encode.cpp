#include "src/imaging/jpeg_encode.h"

#include <algorithm>
#include <cstring>

#include "src/imaging/vips_image.h"

namespace nobra::jpeg_encode {
namespace {

// An APP1 segment holding an EXIF block with the orientation tag alone (big-endian TIFF, one
// directory of one SHORT entry).
std::vector<std::uint8_t> orientation_segment(std::uint16_t orientation) {
  const std::uint8_t value_high = static_cast<std::uint8_t>(orientation >> 8);
  const std::uint8_t value_low = static_cast<std::uint8_t>(orientation & 0xFF);
  return {0xFF,       0xE1,      0x00, 0x22,                          // APP1, length 34
          'E',        'x',       'i',  'f',  0x00, 0x00,              // EXIF identifier
          'M',        'M',       0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,  // TIFF header, directory at 8
          0x00,       0x01,                                           // one entry
          0x01,       0x12,      0x00, 0x03, 0x00, 0x00, 0x00, 0x01,  // Orientation, SHORT, count 1
          value_high, value_low, 0x00, 0x00,                          // the value, padded
          0x00,       0x00,      0x00, 0x00};                         // no next directory
}

// Puts the segment after the start marker and the JFIF segment, where viewers look for it.
void insert_orientation(std::vector<std::uint8_t>& jpeg, std::uint16_t orientation) {
  std::size_t at = 2;
  if (jpeg.size() >= 6 && jpeg[2] == 0xFF && jpeg[3] == 0xE0) {
    at = 4 + ((std::size_t{jpeg[4]} << 8) | jpeg[5]);
  }
  if (jpeg.size() < 2 || at > jpeg.size()) return;
  const auto segment = orientation_segment(orientation);
  jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(at), segment.begin(), segment.end());
}

}  // namespace

Result<std::vector<std::uint8_t>> encode_image(const vips::Image& image, unsigned quality,
                                               std::uint16_t orientation) {
  const int q = static_cast<int>(std::clamp(quality, 1u, 100u));
  void* buffer = nullptr;
  std::size_t length = 0;
  const VipsForeignSubsample subsample =
      q >= 90 ? VIPS_FOREIGN_SUBSAMPLE_OFF : VIPS_FOREIGN_SUBSAMPLE_ON;
  if (vips_jpegsave_buffer(image.get(), &buffer, &length, "Q", q, "subsample_mode", subsample,
                           "optimize_coding", TRUE, "interlace", FALSE, "strip", TRUE, nullptr)) {
    return make_error(vips::error_text());
  }
  std::vector<std::uint8_t> bytes(length);
  if (length) std::memcpy(bytes.data(), buffer, length);
  g_free(buffer);
  if (orientation >= 2 && orientation <= 8) insert_orientation(bytes, orientation);
  return bytes;
}

Result<std::vector<std::uint8_t>> encode(const RgbImage& image, unsigned quality) {
  if (!vips::ensure_started()) return make_error(vips::error_text());
  if (image.pixels.size() != std::size_t{image.width} * image.height * 3) {
    return make_error("pixel buffer does not match the image size");
  }
  // Wraps the pixels without copying them; `image` outlives the wrapper.
  vips::Image source = vips::Image::adopt(vips_image_new_from_memory(
      image.pixels.data(), image.pixels.size(), static_cast<int>(image.width),
      static_cast<int>(image.height), 3, VIPS_FORMAT_UCHAR));
  if (!source) return make_error(vips::error_text());
  return encode_image(source, quality, image.orientation);
}

}  // namespace nobra::jpeg_encode
