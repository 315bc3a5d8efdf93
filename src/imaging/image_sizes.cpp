/*
 * Computes derivative sizes without touching pixels, and picks how far a JPEG may be reduced while
 * decoding without falling below such a size.
 */
#include "src/imaging/image_sizes.h"

#include <algorithm>
#include <cmath>

namespace nobra::image_sizes {

Size fit_width(Size size, std::uint32_t max_width) {
  if (max_width == 0 || size.width <= max_width) return size;
  // Multiplies in 64 bits, as the product can exceed 32, and before dividing to keep precision:
  // 6000 x 4000 at width 2048 gives height 1365.
  const std::uint64_t height = std::uint64_t{size.height} * max_width / size.width;
  return {max_width, static_cast<std::uint32_t>(std::max<std::uint64_t>(height, 1))};
}

Size fit_long_edge(Size size, std::uint32_t long_edge) {
  const std::uint32_t longer = std::max(size.width, size.height);
  if (longer <= long_edge) return size;
  const double scale = static_cast<double>(long_edge) / longer;
  const auto scaled = [scale](std::uint32_t side) {
    return static_cast<std::uint32_t>(std::max(1.0, std::round(side * scale)));
  };
  return {scaled(size.width), scaled(size.height)};
}

int jpeg_shrink_factor(Size full, Size target) {
  // Tries the largest factor first. For 6000 x 4000 and target 1000 x 667, 8 leaves only 750 wide,
  // while 4 leaves 1500 x 1000 and is chosen.
  for (int factor : {8, 4, 2}) {
    // Rounded down: the decoder rounds up, and a side must never reach 0.
    const auto reduced = [factor](std::uint32_t side) {
      return side / static_cast<std::uint32_t>(factor);
    };
    if (reduced(full.width) >= target.width && reduced(full.height) >= target.height) {
      return factor;
    }
  }
  return 1;
}

}  // namespace nobra::image_sizes
