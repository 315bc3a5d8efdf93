/*
 * Pins the integer arithmetic that scales image sizes down and picks a JPEG decoding shrink. The
 * two fitting functions round differently, so one cannot replace the other. Neither enlarges an
 * image or lets a side fall to 0.
 */
#include "src/imaging/image_sizes.h"

#include <gtest/gtest.h>

namespace nobra::image_sizes {
namespace {

struct SizeCase {
  Size from;
  std::uint32_t limit;
  Size expected;
};

// Only the width is bounded, and a limit of 0 means no limit. Height is rounded down: 333 * 300 /
// 1000 = 99.9 gives 99.
TEST(ImageSizes, FitWidth) {
  const SizeCase cases[] = {
      {{6000, 4000}, 2400, {2400, 1600}}, {{1800, 1200}, 2400, {1800, 1200}},
      {{6000, 4000}, 0, {6000, 4000}},    {{1000, 333}, 300, {300, 99}},  // rounded down
      {{4000, 6000}, 2400, {2400, 3600}}, {{10000, 1}, 2400, {2400, 1}},
      {{2400, 1600}, 2400, {2400, 1600}},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(fit_width(c.from, c.limit), c.expected) << c.from.width << "x" << c.from.height;
  }
}

// Here the short side is rounded to nearest: 4000 * 1600 / 6000 = 1066.67 gives 1067. Stepping
// through 1600, 900 and 800 down to 520 ends at 346, while going straight from 6000x4000 gives
// 347, so the source size matters.
TEST(ImageSizes, FitLongEdge) {
  const SizeCase cases[] = {
      {{6000, 4000}, 1280, {1280, 853}},  {{1280, 960}, 1280, {1280, 960}},
      {{1281, 961}, 1280, {1280, 960}},   {{4000, 6000}, 1280, {853, 1280}},
      {{6000, 4000}, 1600, {1600, 1067}}, {{1600, 1067}, 900, {900, 600}},
      {{900, 600}, 800, {800, 533}},      {{800, 533}, 520, {520, 346}},
      {{6000, 4000}, 520, {520, 347}},    {{1000, 750}, 900, {900, 675}},
      {{400, 300}, 520, {400, 300}},      {{4000, 1}, 1600, {1600, 1}},
      {{1, 4000}, 520, {1, 520}},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(fit_long_edge(c.from, c.limit), c.expected)
        << c.from.width << "x" << c.from.height << " to " << c.limit;
  }
}

// The factor is the largest that leaves both sides no smaller than the target. 6000 / 2 = 3000
// covers 2400 but 6000 / 4 = 1500 does not, hence 2; 4799 / 2 = 2399.5 falls just short, hence 1.
TEST(ImageSizes, JpegShrinkKeepsTheFinalSizeReachable) {
  EXPECT_EQ(jpeg_shrink_factor({6000, 4000}, {2400, 1600}), 2);
  EXPECT_EQ(jpeg_shrink_factor({8192, 5464}, {1600, 1067}), 4);
  EXPECT_EQ(jpeg_shrink_factor({6000, 4000}, {6000, 4000}), 1);
  EXPECT_EQ(jpeg_shrink_factor({20000, 100}, {1600, 8}), 8);
  EXPECT_EQ(jpeg_shrink_factor({4801, 3201}, {2400, 1600}), 2);
  EXPECT_EQ(jpeg_shrink_factor({4799, 3200}, {2400, 1600}), 1);
  EXPECT_EQ(jpeg_shrink_factor({4000, 1}, {1600, 1}), 1);  // a side of 0 is never asked for
}

}  // namespace
}  // namespace nobra::image_sizes
