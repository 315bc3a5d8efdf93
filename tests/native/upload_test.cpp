/*
 * Tests the JPEG derivatives made from a photo: the compressed copy, the proof and the set of four
 * renditions. The fixture writes source photos to one folder and points TMPDIR at another, where
 * the functions ending in _to_temp leave their files. compress_image, compress_image_long_edge and
 * build_renditions return the bytes in memory instead, which lets tests look at pixels without a
 * file. Most checks decode the result again and compare its size, its colours or the corner where
 * a bright quarter ends up.
 */
#include "src/upload.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <regex>

#include "src/files/upload_temp.h"
#include "src/imaging/image_decode.h"
#include "src/imaging/jpeg_encode.h"
#include "src/orientation.h"
#include "src/watermark.h"
#include "support/image_fixtures.h"
#include "support/temp_dir.h"
#include "tests/fixtures/synthetic_dng.h"

namespace nobra::upload {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// Derivatives land in a temporary folder of the test (TMPDIR points into it).
class Derivative : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    // setenv copies the text, so the temporary path may vanish at the end of the statement.
    setenv("TMPDIR", (dir_.path() / "tmp").c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  // Sources go to "in", apart from the upload folder, so files_in_folder counts nothing but
  // output.
  std::string write(const std::string& name, const Bytes& bytes) {
    testing::write_bytes(dir_ / "in" / name, bytes);
    return (dir_ / "in" / name).string();
  }
  std::string jpeg(const std::string& name, std::uint32_t width, std::uint32_t height) {
    return write(name, testing::encode(testing::pattern_image(width, height), "jpg"));
  }
  std::string dng(const std::string& name, const fixtures::DngOptions& options) {
    return write(name, fixtures::synthetic_dng(options));
  }
  fs::path folder() const { return dir_.path() / "tmp" / "nobra_uploads"; }
  std::size_t files_in_folder() const {
    // A call that fails early may not have created the folder, and a directory_iterator on a
    // missing one throws.
    if (!fs::exists(folder())) return 0;
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder()), fs::directory_iterator()));
  }

  testing::TempDir dir_;
  std::optional<std::string> saved_;
};

// Gives the size of the pixels as stored. The EXIF orientation is not applied; as_shown does that.
std::pair<std::uint32_t, std::uint32_t> size_of(const fs::path& jpeg) {
  const RgbImage image = testing::decode_rgb(jpeg);
  return {image.width, image.height};
}
std::pair<std::uint32_t, std::uint32_t> size_of(const std::vector<std::uint8_t>& jpeg) {
  const RgbImage image = testing::decode_rgb(jpeg);
  return {image.width, image.height};
}

using Pair = std::pair<std::uint32_t, std::uint32_t>;

TEST_F(Derivative, CompressToTempSizesAndRecord) {
  const std::string big = jpeg("IMG_0001.JPG", 3000, 2000);
  Result<CompressResult> result =
      compress_to_temp(big, 1200, 97, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->original_path, big);
  EXPECT_TRUE(std::regex_match(result->temp_path,
                               std::regex(folder().string() + "/IMG_0001_[0-9]{20,}\\.jpg")))
      << result->temp_path;
  EXPECT_EQ(result->size, fs::file_size(result->temp_path));
  // 2000 * 1200 / 3000 = 800.
  EXPECT_EQ(size_of(fs::path(result->temp_path)), Pair(1200, 800));

  const std::string small = jpeg("small.jpg", 600, 400);
  // A photo narrower than the limit is not enlarged, and below a limit of 0 means full size.
  EXPECT_EQ(size_of(fs::path(compress_to_temp(small, 1200, 97, {}, {}, {})->temp_path)),
            Pair(600, 400));
  EXPECT_EQ(size_of(fs::path(compress_to_temp(big, 0, 97, {}, {}, {})->temp_path)),
            Pair(3000, 2000));
  const std::string thin = jpeg("thin.jpg", 1000, 333);
  // 333 * 300 / 1000 = 99.9 comes out as 99: the height of a compressed copy is cut, not rounded.
  EXPECT_EQ(size_of(fs::path(compress_to_temp(thin, 300, 97, {}, {}, {})->temp_path)),
            Pair(300, 99));

  // Two compressions of one file never share a name.
  EXPECT_NE(compress_to_temp(small, 0, 90, {}, {}, {})->temp_path,
            compress_to_temp(small, 0, 90, {}, {}, {})->temp_path);
}

TEST_F(Derivative, WatermarkChoices) {
  // An even dark grey, so anything clearly brighter than 60 must have been drawn by the watermark.
  const RgbImage grey{1000, 750, std::vector<std::uint8_t>(1000 * 750 * 3, 60)};
  const std::string path = write("grey.png", testing::encode(grey, "png"));
  // Highest red value in the box from (x0, y0) up to but not including (x1, y1). One channel is
  // enough on a grey picture.
  const auto brightest = [](const RgbImage& image, std::uint32_t x0, std::uint32_t y0,
                            std::uint32_t x1, std::uint32_t y1) {
    int most = 0;
    for (std::uint32_t y = y0; y < y1; ++y) {
      for (std::uint32_t x = x0; x < x1; ++x)
        most = std::max<int>(most, image.pixels[(y * image.width + x) * 3]);
    }
    return most;
  };
  // Resolves the optional settings before the call: a missing name still gives a watermark, and
  // only watermark set to false passes nullopt. The logo is off unless asked for.
  const auto made = [&](std::optional<std::string> name, std::optional<bool> watermark,
                        std::optional<bool> logo) {
    Result<EncodedImage> image = compress_image(
        path, 0, 95,
        watermark.value_or(true) ? std::optional<std::string>(name.value_or("")) : std::nullopt,
        logo.value_or(false));
    EXPECT_TRUE(image.ok());
    return testing::decode_rgb(image->jpeg);
  };
  const RgbImage plain = made(std::nullopt, std::nullopt, std::nullopt);
  const RgbImage unmarked = made("Studio", false, true);
  const RgbImage with_logo = made("Studio", true, true);
  EXPECT_GT(brightest(plain, 0, 0, 1000, 750), 100);  // the labels
  // The logo was asked for here too, but without a watermark it is not drawn. The margin from 60
  // to 70 allows for JPEG loss.
  EXPECT_LT(brightest(unmarked, 0, 0, 1000, 750), 70);
  // The logo of a 1000 x 750 copy: 80 x 80 at (880, 40); its middle stays clear of labels.
  EXPECT_GT(brightest(with_logo, 900, 60, 940, 100), 200);
  // The same box without the logo stays darker, so the brightness above comes from the logo and
  // not from a label.
  EXPECT_LT(brightest(plain, 900, 60, 940, 100), 200);

  // The command resolves the same defaults.
  Result<CompressResult> command =
      compress_to_temp(path, 0, 95, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(command.ok());
  EXPECT_GT(brightest(testing::decode_rgb(fs::path(command->temp_path)), 0, 0, 1000, 750), 100);
}

TEST_F(Derivative, QualityIsClamped) {
  const std::string path = jpeg("q.jpg", 200, 150);
  const auto bytes = [&](std::uint8_t quality) {
    return compress_image(path, 0, quality, std::nullopt, false)->jpeg;
  };
  // Comparing whole files works because equal pixels and equal quality encode to equal bytes.
  EXPECT_EQ(bytes(0), bytes(1));
  EXPECT_EQ(bytes(255), bytes(100));
  // Guards the two checks above, which would also pass if quality had no effect at all.
  EXPECT_LT(bytes(1).size(), bytes(100).size());
}

// Where the pattern's bright quarter (stored top-left) lands in the upright image.
enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

// Samples the centre of each quarter, away from the edges where scaling and JPEG loss mix colours.
// For 120 x 80 these are (30, 20), (90, 20), (90, 60) and (30, 60).
Corner bright_corner(const RgbImage& image) {
  // Clockwise from the top left, in the order of Corner, because the index is cast to it below.
  const std::pair<std::uint32_t, std::uint32_t> points[] = {
      {image.width / 4, image.height / 4},
      {image.width * 3 / 4, image.height / 4},
      {image.width * 3 / 4, image.height * 3 / 4},
      {image.width / 4, image.height * 3 / 4}};
  int best = 0, brightest = -1;
  for (int i = 0; i < 4; ++i) {
    // The + 2 picks the blue channel.
    const int blue = image.pixels[(points[i].second * image.width + points[i].first) * 3 + 2];
    // Starting from -1 lets a value of 0 count, and on a tie the earlier corner stays.
    if (blue > brightest) brightest = blue, best = i;
  }
  return static_cast<Corner>(best);
}

// A JPEG as a viewer shows it: turned by its EXIF orientation.
RgbImage as_shown(const std::vector<std::uint8_t>& jpeg) {
  // libvips reads from this buffer without copying it, so jpeg has to outlive the image. It does,
  // as the pixels are copied out before the return.
  vips::Image file =
      vips::Image::adopt(vips_image_new_from_buffer(jpeg.data(), jpeg.size(), "", nullptr));
  // vips_autorot hands back a new reference, which the adopting image below then releases.
  VipsImage* turned = nullptr;
  EXPECT_EQ(vips_autorot(file.get(), &turned, nullptr), 0);
  vips::Image upright = vips::Image::adopt(turned);
  auto rgb = image_decode::to_rgb8(upright);
  EXPECT_TRUE(rgb.ok());
  return *image_decode::to_rgb_image(*rgb);
}

TEST_F(Derivative, RenditionsTurnUprightForEveryOrientation) {
  // Index 0 to 7 stands for orientation 1 to 8. Orientation 6 is a quarter turn clockwise, so the
  // bright quarter moves from top left to top right, the entry at index 5. Each corner occurs
  // twice, once with the sides kept and once with them swapped, so the size check is needed to
  // tell the two apart.
  const Corner corners[] = {kTopLeft, kTopRight, kBottomRight, kBottomLeft,
                            kTopLeft, kTopRight, kBottomRight, kBottomLeft};
  for (std::uint32_t orientation = 1; orientation <= 8; ++orientation) {
    const std::string path = write("o" + std::to_string(orientation) + ".jpg",
                                   testing::oriented_jpeg(120, 80, orientation));
    Result<std::vector<EncodedRendition>> renditions = build_renditions(path);
    ASSERT_TRUE(renditions.ok()) << renditions.error();
    const RgbImage display = testing::decode_rgb((*renditions)[0].jpeg);
    // Orientations 5 to 8 involve a quarter turn or a diagonal mirror, so width and height change
    // places.
    const bool swapped = orientation >= 5;
    EXPECT_EQ(Pair(display.width, display.height), swapped ? Pair(80, 120) : Pair(120, 80))
        << orientation;
    EXPECT_EQ(bright_corner(display), corners[orientation - 1]) << orientation;
    // The compressed copy and the proof keep the pixels as stored, and their orientation, so
    // they show as upright as the renditions.
    const auto copy = compress_image(path, 0, 90, std::nullopt, false);
    const auto proof = compress_image_long_edge(path, 1280, 82);
    ASSERT_TRUE(copy.ok() && proof.ok()) << orientation;
    for (const auto* jpeg : {&copy->jpeg, &proof->jpeg}) {
      // Stored size, the same for all eight orientations. The turn shows up only in as_shown.
      EXPECT_EQ(size_of(*jpeg), Pair(120, 80)) << orientation;
      const RgbImage shown = as_shown(*jpeg);
      EXPECT_EQ(Pair(shown.width, shown.height), Pair(display.width, display.height))
          << orientation;
      EXPECT_EQ(bright_corner(shown), corners[orientation - 1]) << orientation;
    }
  }
}

// The copy is made strip by strip; it must come out byte for byte as the whole decoded image,
// marked on its upright view and turned back, would encode: for every orientation, reduced
// while decoding and resampled, with and without the logo.
TEST_F(Derivative, MarkedCopyMatchesTheWholeImageMarkedUpright) {
  for (std::uint32_t orientation = 1; orientation <= 8; ++orientation) {
    const std::string path = write("m" + std::to_string(orientation) + ".jpg",
                                   testing::oriented_jpeg(900, 600, orientation));
    for (bool logo : {false, true}) {
      // Has to ask for the same size and kernel as compress_image does, since the results are
      // compared byte for byte. Going from 900 to 410 is a factor of about 2.2, so halving to 450
      // while decoding still leaves something to resample.
      const image_decode::Request request{
          [](image_sizes::Size size) { return image_sizes::fit_width(size, 410); },
          VIPS_KERNEL_LANCZOS3, false};
      Result<RgbImage> stored =
          image_decode::decode_ordinary(path, image_decode::Kind::kJpeg, request);
      ASSERT_TRUE(stored.ok()) << stored.error();
      // The order matters: the mark is placed on the upright view, and only then is the picture
      // turned back to the stored layout, whose orientation comes from the decoded image.
      RgbImage shown = orientation::upright(*stored);
      watermark::apply_preview_watermark(shown, "Studio Nord", logo);
      const auto expected =
          jpeg_encode::encode(orientation::as_stored(shown, stored->orientation), 95);
      ASSERT_TRUE(expected.ok());

      Result<EncodedImage> copy = compress_image(path, 410, 95, "Studio Nord", logo);
      ASSERT_TRUE(copy.ok()) << copy.error();
      // 600 * 410 / 900 = 273.3, and the width limit applies to the stored width, even when the
      // photo is shown on its side.
      EXPECT_EQ(Pair(copy->width, copy->height), Pair(410, 273)) << orientation;
      EXPECT_TRUE(copy->jpeg == *expected) << "orientation " << orientation << ", logo " << logo;
    }
  }
}

// Each size is computed from the rendition before it. For 6000 x 4000 the steps are 1600 x 1067,
// 900 x 600, 800 x 533 and then 533 * 520 / 800 = 346.5, just under the half, giving 346. Computed
// straight from the original, the last height would be 346.7 and round to 347.
TEST_F(Derivative, RenditionSizesChainFromTheOneBefore) {
  struct Case {
    std::uint32_t width, height;
    std::vector<Pair> sizes;
  };
  // The other cases cover a photo below the first limit, one below all limits, which keeps its
  // size four times, and one so flat that its height would round to 0 but is held at 1.
  const Case cases[] = {
      {6000, 4000, {{1600, 1067}, {900, 600}, {800, 533}, {520, 346}}},
      {1000, 750, {{1000, 750}, {900, 675}, {800, 600}, {520, 390}}},
      {400, 300, {{400, 300}, {400, 300}, {400, 300}, {400, 300}}},
      {4000, 1, {{1600, 1}, {900, 1}, {800, 1}, {520, 1}}},
  };
  for (const Case& c : cases) {
    const std::string path = jpeg("r.jpg", c.width, c.height);
    Result<std::vector<RenditionTemp>> renditions = make_renditions_to_temp(path);
    ASSERT_TRUE(renditions.ok()) << renditions.error();
    ASSERT_EQ(renditions->size(), 4u);
    std::string uid;
    for (std::size_t i = 0; i < 4; ++i) {
      const RenditionTemp& r = (*renditions)[i];
      // The results come in the order of kRenditionSpecs, so an index can be used for both.
      EXPECT_EQ(r.name, kRenditionSpecs[i].name);
      std::smatch match;
      ASSERT_TRUE(std::regex_match(
          r.temp_path, match, std::regex(folder().string() + "/r_([0-9]+)_r-" + r.name + "\\.jpg")))
          << r.temp_path;
      // The first file sets the id that the other three must repeat. It starts empty for each
      // photo.
      if (i == 0) uid = match[1];
      EXPECT_EQ(match[1], uid);  // one id for the set
      EXPECT_EQ(r.size, fs::file_size(r.temp_path));
      EXPECT_EQ(size_of(fs::path(r.temp_path)), c.sizes[i])
          << c.width << "x" << c.height << " " << r.name;
    }
  }
}

TEST_F(Derivative, ProofSizes) {
  // The long edge is limited to 1280, whichever side it is. A photo of exactly that size is left
  // alone, 1281 x 961 shrinks by one pixel each way, and 4000 x 6000 gives 4000 * 1280 / 6000 =
  // 853.
  const std::pair<Pair, Pair> cases[] = {
      {{1280, 960}, {1280, 960}}, {{1281, 961}, {1280, 960}}, {{4000, 6000}, {853, 1280}}};
  for (const auto& [from, to] : cases) {
    const std::string path = jpeg("p.jpg", from.first, from.second);
    Result<CompressResult> proof = compress_proof_to_temp(path);
    ASSERT_TRUE(proof.ok()) << proof.error();
    EXPECT_TRUE(std::regex_match(proof->temp_path,
                                 std::regex(folder().string() + "/p_proof_[0-9]+\\.jpg")));
    EXPECT_EQ(size_of(fs::path(proof->temp_path)), to);
  }
}

// Unlike an ordinary photo, whose copy keeps its stored pixels and orientation, a RAW file gets
// its pixels turned in the copy and the proof as well. size_of ignores orientation, so 48 x 64
// from a 64 x 48 sensor shows that the turn is in the pixels.
TEST_F(Derivative, CameraRawTurnedByItsOwnOrientationInAllThree) {
  fixtures::DngOptions options;
  options.width = 64;
  options.height = 48;
  options.orientation = 6;
  const std::string path = dng("IMG_0002.DNG", options);
  Result<CompressResult> proof = compress_proof_to_temp(path);
  ASSERT_TRUE(proof.ok()) << proof.error();
  EXPECT_TRUE(std::regex_match(proof->temp_path, std::regex(".*/IMG_0002_proof_[0-9]+\\.jpg")));
  EXPECT_EQ(size_of(fs::path(proof->temp_path)), Pair(48, 64));
  Result<CompressResult> compressed = compress_to_temp(path, 2400, 97, "Studio", true, true);
  ASSERT_TRUE(compressed.ok()) << compressed.error();
  EXPECT_EQ(size_of(fs::path(compressed->temp_path)), Pair(48, 64));
  Result<std::vector<RenditionTemp>> renditions = make_renditions_to_temp(path);
  ASSERT_TRUE(renditions.ok()) << renditions.error();
  EXPECT_EQ(size_of(fs::path((*renditions)[0].temp_path)), Pair(48, 64));
  // Red rises to the right of the sensor; turned a quarter clockwise, it rises downwards.
  const RgbImage upright = testing::decode_rgb(fs::path((*renditions)[0].temp_path));
  // Compares red in column 24 at row 60, near the bottom, with row 4, near the top. A turn the
  // other way would reverse the two, although the size would be the same.
  EXPECT_GT(upright.pixels[(60 * 48 + 24) * 3], upright.pixels[(4 * 48 + 24) * 3] + 40);
}

// A development at half size, 1500 x 1000, would be enough for the proof but not for the copies
// 2400 and 3000 pixels wide.
TEST_F(Derivative, CameraRawScaledFromTheFullDevelopmentSize) {
  fixtures::DngOptions options;
  options.width = 3000;
  options.height = 2000;
  const std::string path = dng("big.nef.dng", options);
  Result<EncodedImage> proof = compress_image_long_edge(path, 1280, 82);
  ASSERT_TRUE(proof.ok()) << proof.error();
  EXPECT_EQ(Pair(proof->width, proof->height), Pair(1280, 853));
  // The recorded size and the size of the encoded pixels are checked separately, as they could
  // differ.
  EXPECT_EQ(size_of(proof->jpeg), Pair(1280, 853));
  Result<EncodedImage> review = compress_image(path, 2400, 97, std::nullopt, false);
  ASSERT_TRUE(review.ok()) << review.error();
  EXPECT_EQ(Pair(review->width, review->height), Pair(2400, 1600));
  Result<EncodedImage> full = compress_image(path, 0, 90, std::nullopt, false);
  EXPECT_EQ(Pair(full->width, full->height), Pair(3000, 2000));
}

// A photo exported in a wide colour space carries its profile; its copies are sRGB without a
// profile, so they show the photo's colours only when its pixels were converted on the way.
TEST_F(Derivative, PhotosInAWideColourSpaceKeepTheirColours) {
  const std::uint8_t colour[3] = {200, 40, 40};
  // One flat colour, so scaling does not change it and the middle pixel stands for the whole
  // picture.
  RgbImage red{80, 60, {}};
  for (std::size_t i = 0; i < std::size_t{80} * 60; ++i) {
    red.pixels.insert(red.pixels.end(), colour, colour + 3);
  }
  const auto expect_colour = [&](const RgbImage& image, const std::string& what) {
    const std::uint8_t* middle =
        image.pixels.data() + (std::size_t{image.height} / 2 * image.width + image.width / 2) * 3;
    // A difference of up to 4 per channel is allowed for the colour conversion and JPEG loss.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(middle[c], colour[c], 4) << what << " channel " << c;
  };
  for (const char* format : {"jpg", "png", "tif"}) {
    const std::string path =
        write(std::string("wide.") + format, testing::encode_display_p3(red, format));
    // Halves the photo to 40 pixels wide, while the proof below keeps 80 x 60, so conversion is
    // checked with and without resizing.
    Result<EncodedImage> review = compress_image(path, 40, 97, std::nullopt, false);
    ASSERT_TRUE(review.ok()) << review.error();
    expect_colour(testing::decode_rgb(review->jpeg), std::string("review copy of ") + format);
    Result<EncodedImage> proof = compress_image_long_edge(path, 1280, 82);
    ASSERT_TRUE(proof.ok()) << proof.error();
    expect_colour(testing::decode_rgb(proof->jpeg), std::string("proof of ") + format);
    Result<std::vector<EncodedRendition>> renditions = build_renditions(path);
    ASSERT_TRUE(renditions.ok()) << renditions.error();
    for (const EncodedRendition& rendition : *renditions) {
      expect_colour(testing::decode_rgb(rendition.jpeg), rendition.name + " of " + format);
    }
  }
}

TEST_F(Derivative, EveryOrdinaryKind) {
  const RgbImage image = testing::pattern_image(240, 160);
  const std::pair<const char*, Bytes> cases[] = {
      {"alpha.png", testing::encode(image, "png", 4)}, {"a.gif", testing::encode(image, "gif")},
      {"a.bmp", testing::encode(image, "bmp")},        {"a.tif", testing::tiff_image(image, {})},
      {"a.webp", testing::encode(image, "webp")},      {"a.jpeg", testing::encode(image, "jpg")},
  };
  for (const auto& [name, bytes] : cases) {
    const std::string path = write(name, bytes);
    // 240 x 160 limited to a width of 120 gives 120 x 80, so each format also goes through
    // scaling.
    Result<EncodedImage> review = compress_image(path, 120, 97, "", true);
    ASSERT_TRUE(review.ok()) << name << ": " << review.error();
    const RgbImage decoded = testing::decode_rgb(review->jpeg);
    EXPECT_EQ(Pair(decoded.width, decoded.height), Pair(120, 80)) << name;
    // Alpha is dropped, not blended: the bright quarter keeps its colour.
    EXPECT_EQ(bright_corner(decoded), kTopLeft) << name;
    Result<std::vector<EncodedRendition>> renditions = build_renditions(path);
    ASSERT_TRUE(renditions.ok()) << name << ": " << renditions.error();
    // The last rendition allows 520 pixels, more than the photo has, so it keeps its full size.
    EXPECT_EQ(size_of((*renditions)[3].jpeg), Pair(240, 160)) << name;
  }
}

// The file holds a valid JPEG but has no extension. The renditions go by the content and succeed,
// while the compressed copy needs the extension and fails to open it.
TEST_F(Derivative, ExtensionDecidesTheCompressedCopyButNotTheRenditions) {
  const std::string path = write("photo", testing::encode(testing::pattern_image(300, 200), "jpg"));
  Result<std::vector<RenditionTemp>> renditions = make_renditions_to_temp(path);
  ASSERT_TRUE(renditions.ok()) << renditions.error();
  EXPECT_TRUE(
      std::regex_match((*renditions)[0].temp_path, std::regex(".*/photo_[0-9]+_r-display\\.jpg")));
  Result<CompressResult> compressed = compress_to_temp(path, 2400, 97, {}, {}, {});
  ASSERT_FALSE(compressed.ok());
  EXPECT_TRUE(compressed.error().starts_with("Compression failed for '" + path +
                                             "': Failed to open image '" + path + "': "))
      << compressed.error();
}

TEST_F(Derivative, Failures) {
  // Just the start of a HEIC file: the first box claims 0x18 = 24 bytes, but 16 are there.
  const Bytes heic = {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'h', 'e', 'i', 'c', 0, 0, 0, 0};
  const Bytes jpeg_bytes = testing::encode(testing::pattern_image(400, 300), "jpg");
  struct Case {
    const char* name;
    Bytes bytes;
    const char* cause;
  };
  // A format that cannot be opened, a JPEG cut after 700 bytes, a PNG header claiming 100000 x
  // 100000, which would need 30 GB as RGB, and a JPEG named like a RAW file, which is handed to
  // LibRaw because of its extension.
  const Case cases[] = {
      {"a.heic", heic, ""},
      {"cut.jpg", Bytes(jpeg_bytes.begin(), jpeg_bytes.begin() + 700), ""},
      {"bomb.png", testing::png_claiming_size(100000, 100000), "limit"},
      {"fake.cr2", jpeg_bytes, "LibRaw"},
  };
  for (const Case& c : cases) {
    const std::string path = write(c.name, c.bytes);
    const std::string open = "Failed to open image '" + path + "': ";
    // The time covers all three calls. Decoding the huge PNG would take far longer than the limit,
    // so it must be refused from its header.
    const auto started = std::chrono::steady_clock::now();
    Result<CompressResult> compressed = compress_to_temp(path, 2400, 97, {}, {}, {});
    ASSERT_FALSE(compressed.ok()) << c.name;
    EXPECT_TRUE(compressed.error().starts_with("Compression failed for '" + path + "': " + open))
        << compressed.error();
    EXPECT_NE(compressed.error().find(c.cause), std::string::npos) << compressed.error();
    Result<CompressResult> proof = compress_proof_to_temp(path);
    ASSERT_FALSE(proof.ok());
    EXPECT_TRUE(proof.error().starts_with("Proof compression failed for '" + path + "': " + open))
        << proof.error();
    Result<std::vector<RenditionTemp>> renditions = make_renditions_to_temp(path);
    ASSERT_FALSE(renditions.ok()) << c.name;
    // The renditions report the open failure bare, without the prefix that the other two put in
    // front.
    EXPECT_TRUE(renditions.error().starts_with(open)) << renditions.error();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.name;
  }
  EXPECT_EQ(files_in_folder(), 0u);

  // A pipe named like a photo fails at once instead of blocking a decoder.
  const fs::path pipe = dir_ / "in" / "pipe.jpg";
  // Nothing writes to this pipe, so an ordinary open for reading would wait forever.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(make_renditions_to_temp(pipe.string()).error(),
            "Failed to open image '" + pipe.string() + "': not a regular file");
  EXPECT_FALSE(compress_to_temp(pipe.string(), 2400, 97, {}, {}, {}).ok());

  // A RAW header claiming 30000 x 30000 is refused before LibRaw unpacks anything.
  Bytes bomb = fixtures::synthetic_dng({});
  // Overwrites a value in the TIFF directory of the file. The entries start at offset 10, after
  // the 8-byte header and a 2-byte count, and take 12 bytes each: tag, type, count and, from byte
  // 8, the value. An absent tag changes nothing.
  const auto claim = [&](std::uint16_t tag) {
    for (std::size_t at = 10; at + 12 <= bomb.size(); at += 12) {
      // Numbers are stored low byte first, so tag 0x0116 reads as 0x16, 0x01. Type 4 is a 32-bit
      // value.
      if (bomb[at] == (tag & 0xFF) && bomb[at + 1] == (tag >> 8) && bomb[at + 2] == 4) {
        // 0x7530 is 30000, written low byte first. The upper two bytes keep what they had.
        bomb[at + 8] = 0x30, bomb[at + 9] = 0x75;  // 30000
        return;
      }
    }
  };
  claim(0x0100);
  claim(0x0101);
  // Rows per strip, raised together with the width and height set above.
  claim(0x0116);
  const std::string raw_bomb = write("bomb.dng", bomb);
  Result<EncodedImage> refused = compress_image_long_edge(raw_bomb, 1280, 82);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("limit"), std::string::npos) << refused.error();
}

TEST_F(Derivative, TimeOutLeavesNoFileAndTheNextCallRuns) {
  const std::string path = jpeg("slow.jpg", 3000, 2000);
  // One millisecond is far too short to decode and encode 3000 x 2000 pixels, so each call below
  // runs out of time.
  DerivativeGate hurried(6, std::chrono::milliseconds(1));
  Derivatives derivatives(hurried);
  EXPECT_EQ(derivatives.compress_to_temp(path, 2400, 97, {}, {}, {}).error(),
            "Compression timed out for '" + path + "'");
  EXPECT_EQ(derivatives.compress_proof_to_temp(path).error(),
            "Proof compression timed out for '" + path + "'");
  EXPECT_EQ(derivatives.make_renditions_to_temp(path).error(),
            "Rendition generation timed out for '" + path + "'");
  // Checked right after the last time-out, so a file written and left behind by any of the three
  // calls would be counted.
  EXPECT_EQ(files_in_folder(), 0u);
  // The free function does not use the hurried gate, so it has its normal time and must succeed on
  // the same photo.
  EXPECT_TRUE(compress_to_temp(path, 2400, 97, {}, {}, {}).ok());
}

TEST_F(Derivative, RefusedTemporaryFolder) {
  const std::string path = jpeg("a.jpg", 100, 100);
  // The parent has to exist before the link can be created in it.
  fs::create_directories(dir_ / "tmp");
  fs::create_directories(dir_ / "elsewhere");
  fs::create_directory_symlink(dir_ / "elsewhere", folder());
  Result<CompressResult> compressed = compress_to_temp(path, 2400, 97, {}, {}, {});
  ASSERT_FALSE(compressed.ok());
  // The folder error comes without the "Compression failed for" prefix, since it does not concern
  // the photo.
  EXPECT_TRUE(compressed.error().starts_with("Failed to create temp dir: ")) << compressed.error();
  // Nothing was written through the link before the call failed.
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
}

TEST(FileStem, FromTheLastComponent) {
  // Only the last extension is removed, and a leading dot does not start one. A trailing slash is
  // ignored, and a path without a usable name falls back to "img".
  const std::pair<const char*, const char*> cases[] = {
      {"/Photos/IMG_0001.CR2", "IMG_0001"},
      {"/x/photo", "photo"},
      {"a.tar.jpg", "a.tar"},
      {"/x/.hidden", ".hidden"},
      {"/", "img"},
      {"/x/..", "img"},
      {"photo.", "photo"},
      {"/x/y/", "y"},
  };
  for (const auto& [path, stem] : cases) EXPECT_EQ(file_stem(path), stem) << path;
  // A stem is limited to 200 bytes, so 300 letters lose 100.
  EXPECT_EQ(file_stem(std::string(300, 'a') + ".jpg").size(), 200u);
  // Cut at a character boundary: 100 two-byte letters and one more.
  std::string long_name;
  for (int i = 0; i < 101; ++i) long_name += "\xC3\xA9";
  // 101 letters of two bytes are 202 bytes, and the limit falls exactly after the 100th.
  EXPECT_EQ(file_stem(long_name + ".jpg").size(), 200u);
  // The extra byte shifts the letters, so the 100th would end at byte 201. It is dropped whole,
  // leaving 1 + 99 * 2 = 199.
  EXPECT_EQ(file_stem("x" + long_name + ".jpg").size(), 199u);
}

}  // namespace
}  // namespace nobra::upload
