// The size rules of derivatives, as plain arithmetic.
#pragma once

#include <cstdint>

namespace nobra::image_sizes {

struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const Size&) const = default;
};

// At most `max_width` wide (0: no limit), never enlarged; a wider image becomes exactly that
// wide with its height scaled in proportion and rounded down (at least 1).
Size fit_width(Size size, std::uint32_t max_width);

// The larger side at most `long_edge`, never enlarged; each side rounded half away from zero,
// at least 1.
Size fit_long_edge(Size size, std::uint32_t long_edge);

// The largest JPEG shrink-on-load factor (1, 2, 4 or 8) whose reduced image is still at least
// `target` on both sides, so the final size stays the one computed from the full image.
int jpeg_shrink_factor(Size full, Size target);

// Bytes of decoded pixel data above which no image is decoded (decompression bombs).
inline constexpr std::uint64_t kMaxDecodedBytes = 512ull << 20;

}  // namespace nobra::image_sizes
