/*
 * Runs resize_edge_at over a table of points in an 800 by 600 window and compares each result with
 * the expected edge.
 */
#include "shell/window_edges.h"

#include <gtest/gtest.h>

namespace nobra {
namespace {

TEST(WindowEdges, BandsAndCornersOfAn800By600Window) {
  struct Case {
    int x, y;
    // Empty for the interior and for points outside the window: x spans 0 to 799, so -1 and 800
    // both miss.
    std::optional<ResizeEdge> edge;
  } cases[] = {
      {400, 300, std::nullopt},
      {kResizeBorder, 300, std::nullopt},  // just inside the band
      {0, 300, ResizeEdge::kWest},
      {799, 300, ResizeEdge::kEast},
      {400, 0, ResizeEdge::kNorth},
      {400, 599, ResizeEdge::kSouth},
      {0, 0, ResizeEdge::kNorthWest},
      {799, 599, ResizeEdge::kSouthEast},
      // Along an edge near a corner, the corner's diagonal.
      {799, kResizeCorner - 1, ResizeEdge::kNorthEast},
      {kResizeCorner - 1, 599, ResizeEdge::kSouthWest},
      {799, kResizeCorner, ResizeEdge::kEast},
      {-1, 300, std::nullopt},
      {800, 300, std::nullopt},
  };
  for (const auto& c : cases) {
    // Every row fails at this same line, so the streamed coordinates tell which one.
    EXPECT_EQ(resize_edge_at(c.x, c.y, 800, 600), c.edge) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace nobra
