// Plain pixel buffers shared by the image modules.
#pragma once

#include <cstdint>
#include <vector>

namespace nobra {

// An 8-bit RGB image, rows top to bottom, three bytes a pixel, no padding.
struct RgbImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
  // How the pixels are to be turned for display, as an EXIF orientation (1 to 8); 1 when they
  // are upright as stored. JPEG encoding writes it into the file.
  std::uint16_t orientation = 1;

  std::uint8_t* pixel(std::uint32_t x, std::uint32_t y) {
    return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
  }
};

}  // namespace nobra
