/*
 * Turns RGB buffers between the way they are stored and the way they are shown, for the eight EXIF
 * orientations. Both directions share one loop that visits the upright image and asks where each
 * of its pixels lies in the stored one, so a single table serves turning and turning back. A
 * second table answers the opposite question for one position, and the two must stay inverse to
 * each other.
 */
#include "src/orientation.h"

#include <algorithm>
#include <utility>

namespace nobra::orientation {
namespace {

bool swaps_sides(std::uint16_t orientation) { return orientation >= 5 && orientation <= 8; }

// Where the pixel (u, v) of the upright image sits in the stored one (width w, height h).
std::pair<std::uint32_t, std::uint32_t> stored_position(std::uint16_t orientation, std::uint32_t u,
                                                        std::uint32_t v, std::uint32_t w,
                                                        std::uint32_t h) {
  // For orientation 6 and a stored image of 4 x 3, the upright one is 3 x 4 and its pixel (0, 0)
  // comes from (0, 2), the stored bottom left corner.
  switch (orientation) {
    case 2:
      return {w - 1 - u, v};  // mirrored
    case 3:
      return {w - 1 - u, h - 1 - v};  // half turn
    case 4:
      return {u, h - 1 - v};  // mirrored upside down
    case 5:
      return {v, u};  // transposed
    case 6:
      return {v, h - 1 - u};  // quarter turn clockwise
    case 7:
      return {w - 1 - v, h - 1 - u};  // transverse
    case 8:
      return {w - 1 - v, u};  // quarter turn anticlockwise
    default:
      return {u, v};
  }
}

// Copies between a stored image and its upright form, in the direction asked.
void map_pixels(RgbImage& stored, RgbImage& shown, std::uint16_t orientation, bool to_shown) {
  for (std::uint32_t v = 0; v < shown.height; ++v) {
    for (std::uint32_t u = 0; u < shown.width; ++u) {
      const auto [x, y] = stored_position(orientation, u, v, stored.width, stored.height);
      std::uint8_t* from = to_shown ? stored.pixel(x, y) : shown.pixel(u, v);
      std::uint8_t* to = to_shown ? shown.pixel(u, v) : stored.pixel(x, y);
      std::copy(from, from + 3, to);
    }
  }
}

RgbImage blank(std::uint32_t width, std::uint32_t height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  // Widening first keeps the product out of 32 bits: 40000 x 40000 x 3 is 4800000000, more than a
  // uint32 holds.
  image.pixels.resize(std::size_t{width} * height * 3);
  return image;
}

}  // namespace

Position upright_position(std::uint16_t orientation, std::uint32_t x, std::uint32_t y,
                          std::uint32_t w, std::uint32_t h) {
  // Orientation 6 with a stored 4 x 3: (0, 2) goes to (3 - 1 - 2, 0) = (0, 0). The position must
  // lie inside the stored size, or the unsigned subtractions wrap.
  switch (orientation) {
    case 2:
      return {w - 1 - x, y};
    case 3:
      return {w - 1 - x, h - 1 - y};
    case 4:
      return {x, h - 1 - y};
    case 5:
      return {y, x};
    case 6:
      return {h - 1 - y, x};
    case 7:
      return {h - 1 - y, w - 1 - x};
    case 8:
      return {y, w - 1 - x};
    default:
      return {x, y};
  }
}

RgbImage upright(const RgbImage& image) {
  const std::uint16_t o = image.orientation;
  if (o < 2 || o > 8) {
    RgbImage same = image;
    same.orientation = 1;
    return same;
  }
  RgbImage shown =
      swaps_sides(o) ? blank(image.height, image.width) : blank(image.width, image.height);
  // map_pixels takes both images as mutable references, so the constant input is copied.
  RgbImage stored = image;
  map_pixels(stored, shown, o, true);
  return shown;
}

RgbImage as_stored(const RgbImage& upright_image, std::uint16_t orientation) {
  if (orientation < 2 || orientation > 8) {
    RgbImage same = upright_image;
    same.orientation = 1;
    return same;
  }
  RgbImage stored = swaps_sides(orientation) ? blank(upright_image.height, upright_image.width)
                                             : blank(upright_image.width, upright_image.height);
  RgbImage shown = upright_image;
  map_pixels(stored, shown, orientation, false);
  stored.orientation = orientation;
  return stored;
}

}  // namespace nobra::orientation
