#include "src/watermark.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace nobra::watermark {
namespace {

RgbImage flat_image(std::uint32_t width, std::uint32_t height, std::uint8_t value) {
  return RgbImage{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, value)};
}

RgbImage noise_image(std::uint32_t width, std::uint32_t height) {
  RgbImage image = flat_image(width, height, 0);
  std::mt19937 random(7);
  for (std::uint8_t& byte : image.pixels) byte = static_cast<std::uint8_t>(random());
  return image;
}

bool changed(const RgbImage& before, const RgbImage& after, std::uint32_t x, std::uint32_t y) {
  const std::size_t at = (static_cast<std::size_t>(y) * before.width + x) * 3;
  return !std::equal(before.pixels.begin() + at, before.pixels.begin() + at + 3,
                     after.pixels.begin() + at);
}

std::string sha256_hex(const std::vector<std::uint8_t>& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, bytes.data(), bytes.size());
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

// Bands of image rows that the mark touched (gaps of a few rows, as between a letter and its
// accent, do not split a band).
std::vector<std::pair<std::uint32_t, std::uint32_t>> touched_row_runs(const RgbImage& before,
                                                                      const RgbImage& after) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
  for (std::uint32_t y = 0; y < before.height; ++y) {
    bool any = false;
    for (std::uint32_t x = 0; x < before.width && !any; ++x) any = changed(before, after, x, y);
    if (!any) continue;
    if (!runs.empty() && y - runs.back().second < 8) {
      runs.back().second = y + 1;
    } else {
      runs.emplace_back(y, y + 1);
    }
  }
  return runs;
}

TEST(WatermarkLabel, TextFromStudioName) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "PREVIEW"},
      {"   ", "PREVIEW"},
      {"\t\xC2\xA0\xE3\x80\x80", "PREVIEW"},  // tab, no-break space, ideographic space
      {"  Studio S\xC3\xBC"
       "d  ",
       "PREVIEW \xC2\xB7 STUDIO S\xC3\x9C"
       "D"},
      {"Stra\xC3\x9F"
       "e",
       "PREVIEW \xC2\xB7 STRASSE"},
      {"caf\xC3\xA9", "PREVIEW \xC2\xB7 CAF\xC3\x89"},
      {"a  b", "PREVIEW \xC2\xB7 A  B"},
  };
  for (const auto& [label, text] : cases) EXPECT_EQ(label_text(label), text) << label;
}

// The worked review copy: 2400 x 1600 with the logo at (2112, 96), 192 pixels square.
TEST(Watermark, ReviewCopyGeometry) {
  const RgbImage original = flat_image(2400, 1600, 0);
  RgbImage plain = original;
  apply_preview_watermark(plain,
                          "Studio S\xC3\xBC"
                          "d",
                          false);
  RgbImage with_logo = original;
  apply_preview_watermark(with_logo,
                          "Studio S\xC3\xBC"
                          "d",
                          true);

  // Six bands of text, 266 rows apart, the first centred in its pitch.
  const auto runs = touched_row_runs(original, plain);
  ASSERT_EQ(runs.size(), 6u);
  const std::uint32_t text_height = runs[0].second - runs[0].first;
  EXPECT_GT(text_height, 20u);
  EXPECT_LT(text_height, 34u);
  // The glyph boxes may start a row above the first row that rounds to a visible change.
  EXPECT_NEAR(runs[0].first, (266 - text_height) / 2.0, 1.0);
  for (std::size_t k = 1; k < runs.size(); ++k) {
    EXPECT_EQ(runs[k].first, runs[0].first + 266 * k);
    EXPECT_EQ(runs[k].second - runs[k].first, text_height);
  }

  // Each row starts 90 pixels further left than the one above.
  for (std::uint32_t x = 0; x + 90 < 2400; ++x) {
    bool upper = false, lower = false;
    for (std::uint32_t y = runs[0].first; y < runs[0].second; ++y) {
      upper |= changed(original, plain, x + 90, y);
      lower |= changed(original, plain, x, y + 266);
    }
    ASSERT_EQ(upper, lower) << "column " << x;
  }

  // Full coverage of the label colour over black: 255 x 70 / 255.
  EXPECT_EQ(*std::max_element(plain.pixels.begin(), plain.pixels.end()), 70);

  // The logo changes pixels only inside its square, and reaches across the middle of it.
  std::uint32_t left = 2400, right = 0, top = 1600, bottom = 0;
  for (std::uint32_t y = 0; y < 1600; ++y) {
    for (std::uint32_t x = 0; x < 2400; ++x) {
      if (!changed(plain, with_logo, x, y)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  EXPECT_GE(left, 2112u);
  EXPECT_LE(right, 2303u);
  EXPECT_GE(top, 96u);
  EXPECT_LE(bottom, 287u);
  EXPECT_NEAR((left + right) / 2.0, 2112 + 96, 4);
  EXPECT_NEAR((top + bottom) / 2.0, 96 + 96, 4);
  EXPECT_GT(right - left, 70u);
  EXPECT_GT(*std::max_element(with_logo.pixels.begin(), with_logo.pixels.end()), 200);

  // Golden output: any change to the geometry, text, blend or logo moves this checksum.
  EXPECT_EQ(sha256_hex(with_logo.pixels),
            "5431e8c468e8ce2b2528e9e32334e65c00491df6c1770db89cafea76ed7f1397");
}

TEST(Watermark, PixelsNoMarkTouchesKeepTheirValues) {
  const RgbImage black = flat_image(1000, 750, 0);
  RgbImage marked_black = black;
  apply_preview_watermark(marked_black, "", true);
  const RgbImage noise = noise_image(1000, 750);
  RgbImage marked_noise = noise;
  apply_preview_watermark(marked_noise, "", true);

  // A faint layer pixel may round away over black or over white, not over both.
  const RgbImage white = flat_image(1000, 750, 255);
  RgbImage marked_white = white;
  apply_preview_watermark(marked_white, "", true);

  std::size_t untouched = 0;
  for (std::uint32_t y = 0; y < 750; ++y) {
    for (std::uint32_t x = 0; x < 1000; ++x) {
      if (changed(black, marked_black, x, y) || changed(white, marked_white, x, y)) continue;
      ++untouched;
      ASSERT_FALSE(changed(noise, marked_noise, x, y)) << x << "," << y;
    }
  }
  EXPECT_GT(untouched, 1000u * 750 / 2);
  // The logo of a 1000 x 750 image: 80 x 80 at (880, 40).
  EXPECT_TRUE(changed(black, marked_black, 880 + 40, 40 + 40));
  EXPECT_FALSE(changed(black, marked_black, 879, 40 + 40));
}

TEST(Watermark, NamedLabelShiftsRowsDifferently) {
  const RgbImage original = flat_image(1200, 600, 0);
  RgbImage plain = original, named = original;
  apply_preview_watermark(plain, "", false);
  apply_preview_watermark(named, "A Much Longer Studio Name", false);
  EXPECT_NE(plain.pixels, named.pixels);
  EXPECT_EQ(touched_row_runs(original, plain).size(), touched_row_runs(original, named).size());
}

TEST(Watermark, WithoutTheFontTheImageIsUnchanged) {
  testing::TempDir dir;
  std::ofstream(dir / "broken.ttf") << "not a font";
  for (const auto& path : {dir / "missing.ttf", dir / "broken.ttf"}) {
    const PreviewMark mark(path);
    const RgbImage original = noise_image(640, 480);
    RgbImage image = original;
    mark.apply(image, "Studio", true);
    EXPECT_EQ(image.pixels, original.pixels) << path;
    mark.apply(image, "", false);  // the failure is kept, not retried
    EXPECT_EQ(image.pixels, original.pixels) << path;
  }
}

struct SmallCase {
  std::uint32_t width, height;
  bool logo;
};

// Includes a strip whose logo (240 pixels, 120 down) falls wholly below its 5 rows.
TEST(Watermark, SmallImages) {
  const SmallCase cases[] = {{6, 40, false}, {7, 40, true}, {18, 40, true},  {40, 11, true},
                             {40, 12, true}, {1, 1, false}, {3000, 5, false}};
  for (const SmallCase& c : cases) {
    const RgbImage original = flat_image(c.width, c.height, 0);
    RgbImage plain = original, with_logo = original;
    apply_preview_watermark(plain, "", false);
    apply_preview_watermark(with_logo, "", true);
    EXPECT_EQ(with_logo.width, c.width);
    EXPECT_EQ(with_logo.pixels.size(), original.pixels.size());
    EXPECT_EQ(plain.pixels != with_logo.pixels, c.logo) << c.width << "x" << c.height;
  }
  // 7 to 18 pixels wide: a 1 x 1 logo one pixel in from the top and right edges.
  for (std::uint32_t width : {7u, 18u}) {
    RgbImage plain = flat_image(width, 40, 0), with_logo = flat_image(width, 40, 0);
    apply_preview_watermark(plain, "", false);
    apply_preview_watermark(with_logo, "", true);
    for (std::uint32_t y = 0; y < 40; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        EXPECT_EQ(changed(plain, with_logo, x, y), x == width - 2 && y == 1) << x << "," << y;
      }
    }
  }
  // 11 rows high: a pitch of 1, six overlapping rows starting one pixel apart.
  const RgbImage original = flat_image(400, 11, 0);
  RgbImage marked = original;
  apply_preview_watermark(marked, "", false);
  EXPECT_NE(marked.pixels, original.pixels);
}

TEST(Watermark, SameResultOnManyThreads) {
  const RgbImage original = noise_image(900, 600);
  RgbImage expected = original;
  apply_preview_watermark(expected, "Studio", true);
  std::vector<RgbImage> results(8, original);
  std::vector<std::thread> threads;
  for (RgbImage& image : results) {
    threads.emplace_back([&image] { apply_preview_watermark(image, "Studio", true); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const RgbImage& image : results) EXPECT_EQ(image.pixels, expected.pixels);
}

}  // namespace
}  // namespace nobra::watermark
