/*
 * Exercises the video thumbnail and poster functions on real clips, along with the JPEG scaling
 * step and the search for a PNG in a folder. The clips are made once for the suite and shared by
 * its tests, while posters are recorded as a test makes them and removed after it. Leftover
 * scratch folders are found by pointing TMPDIR at an empty folder before the calls and looking
 * inside it afterwards. The expected sizes pin down two width rules: thumbnails come out 256
 * pixels wide, posters at most 640.
 */
#include "src/video.h"

#include <glib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "src/files/upload_temp.h"
#include "support/fixture_videos.h"
#include "support/image_fixtures.h"
#include "support/temp_dir.h"

namespace nobra {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A default-constructed directory_iterator is the end position, so equality means the folder has
// no entries; a folder that does not exist throws instead.
bool is_empty_folder(const fs::path& folder) {
  return fs::directory_iterator(folder) == fs::directory_iterator();
}

// Points TMPDIR at a fresh folder for one test, so scratch folders left behind show up.
class ScratchWatch {
 public:
  ScratchWatch() {
    const char* old = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (old) old_ = old;
    ::setenv("TMPDIR", dir_.path().c_str(), 1);
  }
  ~ScratchWatch() {
    // An empty optional means TMPDIR was not set at all, so it is unset again rather than left as
    // an empty string.
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  bool clean() const { return is_empty_folder(dir_.path()); }

 private:
  // Constructed before the constructor body and destroyed after the destructor body, so TMPDIR has
  // its earlier value at both moments.
  testing::TempDir dir_;
  std::optional<std::string> old_;
};

class VideoFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixtures_ = new testing::TempDir;
    ASSERT_TRUE(testing::make_video(*fixtures_ / "holiday.mp4", 2, true, "1280x720"));
    ASSERT_TRUE(testing::make_video(*fixtures_ / "short.mp4", 0.5, false, "320x240"));
    std::ofstream(*fixtures_ / "notes.mov") << "not a video";
  }
  static void TearDownTestSuite() { delete fixtures_; }

  static std::string fixture(const std::string& name) { return (*fixtures_ / name).string(); }

  // Removes the posters a test made from the shared upload folder.
  void TearDown() override {
    for (const auto& path : posters_) fs::remove(path);
  }
  Result<PosterFileResult> poster(const std::string& path, std::optional<std::string> label) {
    auto result = video::generate_video_poster(path, std::move(label));
    // Recorded at once, so the file is removed even if a later assertion ends the test early; a
    // failed call has no path to record.
    if (result) posters_.push_back(result->temp_path);
    return result;
  }

  static testing::TempDir* fixtures_;
  std::vector<fs::path> posters_;
};

testing::TempDir* VideoFrames::fixtures_ = nullptr;

TEST_F(VideoFrames, ThumbnailIsASmallPngDataUrl) {
  ScratchWatch scratch;
  for (const char* name : {"holiday.mp4", "short.mp4"}) {
    auto url = video::video_thumbnail(fixture(name));
    ASSERT_TRUE(url.ok()) << url.error();
    const std::string prefix = "data:image/png;base64,";
    ASSERT_THAT(url.value(), StartsWith(prefix));
    gsize length = 0;
    // Decoding starts after the prefix; the buffer is allocated by GLib, so it is copied into png
    // and then freed.
    guchar* decoded = g_base64_decode(url->c_str() + prefix.size(), &length);
    const testing::Bytes png(decoded, decoded + length);
    g_free(decoded);
    const RgbImage frame = testing::decode_rgb(png);
    if (std::string(name) == "holiday.mp4") {
      EXPECT_EQ(std::make_pair(frame.width, frame.height), std::make_pair(256u, 144u));
    } else {
      // Shorter than the 1 s mark: the first frame, never enlarged.
      EXPECT_EQ(std::make_pair(frame.width, frame.height), std::make_pair(256u, 192u));
    }
  }
  EXPECT_TRUE(scratch.clean());
}

TEST_F(VideoFrames, FailuresLeaveNoScratchFolder) {
  ScratchWatch scratch;
  EXPECT_EQ(video::video_thumbnail("/no/such/clip.mov").error(),
            "File not found: /no/such/clip.mov");
  EXPECT_EQ(video::generate_video_poster("relative/missing.mov", std::nullopt).error(),
            "File not found: relative/missing.mov");
  // Checked here as well as at the end, so a leftover from the missing files is told apart from
  // one left after ffmpeg fails.
  EXPECT_TRUE(scratch.clean());

  const auto broken = video::video_thumbnail(fixture("notes.mov"));
  ASSERT_FALSE(broken.ok());
  EXPECT_THAT(broken.error(), StartsWith("ffmpeg failed (exit status: 1): "));
  EXPECT_THAT(broken.error(), HasSubstr("Invalid data found when processing input"));
  EXPECT_THAT(video::generate_video_poster(fixture("notes.mov"), "Studio").error(),
              StartsWith("ffmpeg failed (exit status: 1): "));
  EXPECT_TRUE(scratch.clean());
}

TEST_F(VideoFrames, PosterIsAJpegInTheUploadFolder) {
  auto result = poster(fixture("holiday.mp4"), std::nullopt);
  ASSERT_TRUE(result.ok()) << result.error();
  const fs::path path = result->temp_path;
  EXPECT_EQ(path.parent_path(), upload::upload_temp_dir().value());
  EXPECT_TRUE(
      std::regex_match(path.filename().string(), std::regex(R"(holiday_\d{13,}_poster\.jpg)")))
      << path;
  EXPECT_EQ(result->size, fs::file_size(path));
  const auto bytes = read_bytes(path);
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  const RgbImage image = testing::decode_rgb(path);
  EXPECT_EQ(std::make_pair(image.width, image.height), std::make_pair(640u, 360u));
}

TEST_F(VideoFrames, LabelAddsTheMarkEvenWhenEmpty) {
  auto plain = poster(fixture("holiday.mp4"), std::nullopt);
  auto plain_again = poster(fixture("holiday.mp4"), std::nullopt);
  auto marked = poster(fixture("holiday.mp4"), "");
  ASSERT_TRUE(plain.ok() && plain_again.ok() && marked.ok());
  // Two unlabelled posters must match byte for byte; without that, the difference below could come
  // from the encoder and not from the label. An empty label is still a present optional, unlike
  // nullopt.
  EXPECT_EQ(read_bytes(plain->temp_path), read_bytes(plain_again->temp_path));
  EXPECT_NE(read_bytes(plain->temp_path), read_bytes(marked->temp_path));
}

TEST_F(VideoFrames, PosterNameFallsBackWhenTheStemIsNotText) {
  testing::TempDir dir;
  // Only the last extension is dropped from the name, so clip.final.mp4 keeps clip.final; the
  // bytes FF FE are not valid UTF-8, which leads to the poster_ name.
  const fs::path odd = dir / "clip.final.mp4";
  const fs::path binary = dir / "\xFF\xFE.mp4";
  fs::copy_file(fixture("short.mp4"), odd);
  fs::copy_file(fixture("short.mp4"), binary);
  auto named = poster(odd.string(), std::nullopt);
  auto unnamed = poster(binary.string(), std::nullopt);
  ASSERT_TRUE(named.ok() && unnamed.ok());
  EXPECT_THAT(fs::path(named->temp_path).filename().string(), StartsWith("clip.final_"));
  EXPECT_THAT(fs::path(unnamed->temp_path).filename().string(), StartsWith("poster_"));
}

TEST(PosterJpeg, FitsTheWidthWithoutEnlarging) {
  // The height follows the width's scale: 641 x 100 becomes 640 wide and 100 x 640 / 641 = 99.8
  // high, which rounds to 100. Widths of 640 or less keep their size.
  const struct {
    std::uint32_t width, height;
    int bands;
    std::uint32_t expected_width, expected_height;
  } cases[] = {
      {1280, 721, 3, 640, 361},  // 360.5 rounds away from zero
      {641, 100, 3, 640, 100},
      {640, 480, 3, 640, 480},
      {100, 50, 4, 100, 50},  // alpha is dropped
  };
  for (const auto& c : cases) {
    const auto png = testing::encode(testing::pattern_image(c.width, c.height), "png", c.bands);
    auto jpeg = video::poster_jpeg(png, std::nullopt);
    ASSERT_TRUE(jpeg.ok()) << jpeg.error();
    const RgbImage image = testing::decode_rgb(jpeg.value());
    EXPECT_EQ(std::make_pair(image.width, image.height),
              std::make_pair(c.expected_width, c.expected_height))
        << c.width << "x" << c.height;
  }
  EXPECT_THAT(video::poster_jpeg({1, 2, 3}, std::nullopt).error(),
              StartsWith("Failed to decode poster frame: "));
}

TEST(FindPngInDir, OnlyALowerCasePngExtensionCounts) {
  testing::TempDir dir;
  // std::filesystem treats .png as a bare stem with no extension, and png has no dot, so neither
  // matches; a.PNG fails on case alone.
  for (const char* name : {"a.PNG", "b.txt", ".png", "png"}) std::ofstream(dir / name);
  EXPECT_EQ(video::find_png_in_dir(dir.path()), std::nullopt);
  std::ofstream(dir / "frame.png");
  EXPECT_EQ(video::find_png_in_dir(dir.path()), dir / "frame.png");
  EXPECT_EQ(video::find_png_in_dir(dir / "missing"), std::nullopt);
}

}  // namespace
}  // namespace nobra
