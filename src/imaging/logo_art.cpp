#include "src/imaging/logo_art.h"

#include <algorithm>
#include <cmath>

namespace nobra::logo_art {
namespace {

struct Point {
  double x, y;
};

double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t =
      std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Signed distance in pixels to the mark (negative inside): a ring, like a lens barrel, around
// a rounded "N" drawn with three strokes.
double mark_distance(Point p) {
  constexpr Point kCentre{502.5, 512.5};
  constexpr double kRingRadius = 205.0, kRingHalfWidth = 20.0, kStrokeRadius = 26.0;
  const double ring =
      std::abs(std::hypot(p.x - kCentre.x, p.y - kCentre.y) - kRingRadius) - kRingHalfWidth;
  const Point top_left{432, 432}, bottom_left{432, 593}, top_right{573, 432},
      bottom_right{573, 593};
  const double strokes = std::min({distance_to_segment(p, bottom_left, top_left),
                                   distance_to_segment(p, top_left, bottom_right),
                                   distance_to_segment(p, bottom_right, top_right)}) -
                         kStrokeRadius;
  return std::min(ring, strokes);
}

}  // namespace

std::vector<std::uint8_t> draw_logo() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSide) * kSide * 4);
  for (std::uint32_t y = 0; y < kSide; ++y) {
    for (std::uint32_t x = 0; x < kSide; ++x) {
      // Coverage of the pixel from the distance at its centre: a one-pixel anti-aliased edge.
      const double coverage = std::clamp(0.5 - mark_distance({x + 0.5, y + 0.5}), 0.0, 1.0);
      std::uint8_t* px = rgba.data() + (static_cast<std::size_t>(y) * kSide + x) * 4;
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0));
    }
  }
  return rgba;
}

}  // namespace nobra::logo_art
