/*
 * Checks what is read from an image: its size, an orientation word, the capture time and a camera
 * name. The two string functions are tested alone first, then through read_image_metadata on files
 * that the fixture writes to a temporary directory, because the reader takes a path and the
 * extension takes part in the decision. Successful reads are compared field by field or as a whole
 * JSON object. Failed reads are compared by message, which starts with a common prefix naming the
 * path.
 */
#include "src/imaging/image_metadata.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/image_fixtures.h"
#include "support/temp_dir.h"

namespace nobra::upload {
namespace {

using testing::Bytes;

// The digits are rearranged, not converted: with "+02:00" the result keeps 10:22:33 and still ends
// in Z. Field values are not checked for range either, so a blank date with its colons in place
// yields "--T::.000Z", while text that breaks into too few pieces yields nothing.
TEST(ImageMetadata, CaptureTime) {
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {"2023:05:14 10:22:33", "2023-05-14T10:22:33.000Z"},
      {"2023:05:14 10:22:33 +02:00", "2023-05-14T10:22:33.000Z"},
      {"2023-05-14 10:22:33", std::nullopt},  // four pieces
      {"    :  :     :  :  ", "--T::.000Z"},  // unknown date as some cameras write it
      {"2023:05:14", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [original, expected] : cases) {
    EXPECT_EQ(capture_time(original), expected) << original.value_or("(none)");
  }
}

// The make goes in front of the model unless the model already begins with it, ignoring case.
// "NIKON CORPORATION" is not a prefix of "NIKON Z 6", so both are kept in full. A serial is added
// as "#..." but does not identify a camera alone: without make and model the result is empty.
TEST(ImageMetadata, CameraId) {
  struct Case {
    std::optional<std::string> make, model, serial, expected;
  };
  // The last case needs case folding beyond ASCII, as its make and model differ in the case of an
  // accented letter. Its literals are split because C is a hex digit and would otherwise be read
  // as part of the \x escape before it.
  const Case cases[] = {
      {"Canon", "Canon EOS R5", std::nullopt, "Canon EOS R5"},
      {"SONY", "ILCE-7M3", std::nullopt, "SONY ILCE-7M3"},
      {"NIKON CORPORATION", "NIKON Z 6", std::nullopt, "NIKON CORPORATION NIKON Z 6"},
      {"canon", "CANON EOS R6", "K17A52", "CANON EOS R6 #K17A52"},
      {std::nullopt, std::nullopt, "K17A52", std::nullopt},
      {"Leica", std::nullopt, std::nullopt, "Leica"},
      {std::nullopt, "X100V", "9", "X100V #9"},
      {"\xC3\x89"
       "CLAIR",
       "\xC3\xA9"
       "clair ACL",
       std::nullopt,
       "\xC3\xA9"
       "clair ACL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(camera_id(c.make, c.model, c.serial), c.expected) << c.make.value_or("-");
  }
}

class ImageMetadataFiles : public ::testing::Test {
 protected:
  // Returns the full path as the string the reader takes. Tests may reuse a name, as the
  // orientation loop does with a.jpg, and rely on the new bytes replacing the old.
  std::string write(const std::string& name, const Bytes& bytes) {
    testing::write_bytes(dir_ / name, bytes);
    return (dir_ / name).string();
  }
  testing::TempDir dir_;
};

// Orientations 6 and 8 stand for a quarter turn in EXIF, yet width, height and the word follow the
// stored pixels: 60x40 with orientation 6 stays "landscape". The files carry no time or camera, so
// both fields must be empty.
TEST_F(ImageMetadataFiles, SizeAndOrientationAsStored) {
  struct Case {
    std::uint32_t width, height, orientation;
    const char* word;
  };
  const Case cases[] = {{60, 40, 1, "landscape"},
                        {40, 60, 1, "portrait"},
                        {30, 30, 1, "square"},
                        {60, 40, 6, "landscape"},
                        {60, 40, 8, "landscape"}};
  for (const Case& c : cases) {
    const std::string path =
        write("a.jpg", testing::oriented_jpeg(c.width, c.height, c.orientation));
    Result<ImageMetadata> metadata = read_image_metadata(path);
    ASSERT_TRUE(metadata.ok()) << metadata.error();
    EXPECT_EQ(metadata->width, c.width);
    EXPECT_EQ(metadata->height, c.height);
    EXPECT_EQ(metadata->orientation, c.word);
    EXPECT_EQ(metadata->captured_at, std::nullopt);
    EXPECT_EQ(metadata->camera_id, std::nullopt);
  }
}

TEST_F(ImageMetadataFiles, EveryDecodableKind) {
  const RgbImage image = testing::pattern_image(48, 32);
  fixtures::TiffDirectory ifd0;
  // Make and model sit in the top directory, time and serial in its child, so a correct result
  // needs both levels to be read. The time is built with an explicit length of 23 (19 characters,
  // two NULs, two spaces) because a plain literal would end at the first NUL; that padding must
  // not reach the result.
  ifd0.ascii(0x010F, "canon")
      .ascii(0x0110, "CANON EOS R6")
      .child(0x8769, fixtures::TiffDirectory()
                         .ascii(0x9003, std::string("2023:05:14 10:22:33\0\0  ", 23))
                         .ascii(0xA431, "K17A52"));
  const Bytes block = testing::exif_block(ifd0);
  struct Case {
    const char* name;
    Bytes bytes;
    bool has_exif;
  };
  // One EXIF block is wrapped in three containers, while the TIFF case takes the directory itself.
  // The upper-case names check that the extension is matched without regard to case.
  const Case cases[] = {
      {"a.JPG", testing::jpeg_with_exif(testing::encode(image, "jpg"), block), true},
      {"b.jpeg", testing::encode(image, "jpg"), false},
      {"c.png", testing::png_with_exif(testing::encode(image, "png"), block), true},
      {"d.png", testing::encode(image, "png", 4), false},  // with alpha
      {"e.webp", testing::webp_with_exif(testing::encode(image, "webp"), block, 48, 32), true},
      {"f.tif", testing::tiff_image(image, ifd0), true},
      {"g.TIFF", testing::encode(image, "tif"), false},
      {"h.gif", testing::encode(image, "gif"), false},
      {"i.bmp", testing::encode(image, "bmp"), false},
  };
  for (const Case& c : cases) {
    Result<ImageMetadata> metadata = read_image_metadata(write(c.name, c.bytes));
    ASSERT_TRUE(metadata.ok()) << c.name << ": " << metadata.error();
    // Comparing the whole object also fixes the set of keys: a missing time or camera must appear
    // as null, not be left out.
    EXPECT_EQ(
        nlohmann::json(*metadata),
        (nlohmann::json{
            {"width", 48},
            {"height", 32},
            {"orientation", "landscape"},
            {"captured_at", c.has_exif ? nlohmann::json("2023-05-14T10:22:33.000Z") : nullptr},
            {"camera_id", c.has_exif ? nlohmann::json("CANON EOS R6 #K17A52") : nullptr}}))
        << c.name;
  }
}

TEST_F(ImageMetadataFiles, Failures) {
  const Bytes jpeg = testing::encode(testing::pattern_image(64, 64), "jpg");
  const Bytes png = testing::encode(testing::pattern_image(8, 8), "png");
  struct Case {
    const char* name;
    Bytes bytes;
    const char* cause;  // part of the message after the path
  };
  // The first eight cases hold a valid JPEG, so their refusal can come only from the name, and the
  // message shows the extension in lower case. The png-inside cases are the reverse: a supported
  // extension whose content is of another kind is refused, not detected and decoded.
  const Case cases[] = {
      {"a.CR2", jpeg, "extension '.cr2'"},
      {"a.NEF", jpeg, "extension '.nef'"},
      {"a.DNG", jpeg, "extension '.dng'"},
      {"a.HEIC", jpeg, "extension '.heic'"},
      {"a.PSD", jpeg, "extension '.psd'"},
      {"a.MP4", jpeg, "extension '.mp4'"},
      {"a.AVIF", jpeg, "AVIF"},
      {"noextension", jpeg, "without an extension"},
      {"png-inside.jpg", png, ""},
      {"png-inside.bmp", png, "not a BMP image"},
      {"truncated.jpg", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)), ""},
      {"empty.png", {}, ""},
      {"bomb.png", testing::png_claiming_size(100000, 100000), "limit"},
  };
  for (const Case& c : cases) {
    const std::string path = write(c.name, c.bytes);
    const auto started = std::chrono::steady_clock::now();
    Result<ImageMetadata> metadata = read_image_metadata(path);
    ASSERT_FALSE(metadata.ok()) << c.name;
    EXPECT_TRUE(metadata.error().starts_with("Failed to open image '" + path + "': "))
        << metadata.error();
    // An empty cause is found in any string, so those cases check the prefix alone and leave the
    // decoder's wording open.
    EXPECT_NE(metadata.error().find(c.cause), std::string::npos) << metadata.error();
    // Decoding the bomb's pixels would take minutes; a loaded machine keeps this margin.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << c.name;
  }
  // These two messages spell out the Linux error text and number, 2 for a missing file and 21 for
  // a directory, so the whole string is compared.
  const std::string missing = (dir_ / "missing.jpg").string();
  EXPECT_EQ(read_image_metadata(missing).error(),
            "Failed to open image '" + missing + "': No such file or directory (os error 2)");
  EXPECT_EQ(read_image_metadata(dir_.path().string() + "/").error(),
            "Failed to open image '" + dir_.path().string() + "/': Is a directory (os error 21)");
}

}  // namespace
}  // namespace nobra::upload
