/*
 * Checks that Exif fields are found in JPEG, PNG, WebP and TIFF data and that damaged data yields
 * no value instead of a crash. Fixtures build a directory of tags, pack it into an Exif block and
 * embed that in a small encoded image. The helpers then pass the bytes to the container reader and
 * look up one ASCII field in one directory. A last test takes the same route from a file on disk.
 */
#include "src/imaging/exif.h"

#include <gtest/gtest.h>

#include <random>

#include "support/image_fixtures.h"
#include "support/temp_dir.h"

namespace nobra::exif {
namespace {

using testing::Bytes;

// Nothing but the bytes is passed in, so the reader has to work out the container from their
// content.
std::optional<Exif> read(const Bytes& bytes) { return read_from_container(MemorySource(bytes)); }

// Gives nullopt both when no Exif block is found and when the block lacks the field. Tests that
// need to tell the two apart call read directly.
std::optional<std::string> field(const Bytes& bytes, std::uint16_t tag, Directory directory) {
  const std::optional<Exif> exif = read(bytes);
  return exif ? ascii_field(*exif, tag, directory) : std::nullopt;
}

Bytes exif_prefixed(Bytes block) {
  // Six bytes, "Exif" and two NULs. Offsets inside the block count from the byte after this
  // header, so a reader that didn't skip it would look for every directory six bytes too early.
  const std::uint8_t header[] = {'E', 'x', 'i', 'f', 0, 0};
  block.insert(block.begin(), std::begin(header), std::end(header));
  return block;
}

TEST(ExifReader, EveryContainer) {
  const Bytes block = testing::exif_block(
      testing::camera_directory("Canon", "Canon EOS R5", "2023:05:14 10:22:33"));
  const RgbImage image = testing::pattern_image(16, 8);
  const Bytes containers[] = {
      testing::jpeg_with_exif(testing::encode(image, "jpg"), block),
      testing::png_with_exif(testing::encode(image, "png"), block),
      testing::webp_with_exif(testing::encode(image, "webp"), block, 16, 8),
      testing::tiff_image(
          image, testing::camera_directory("Canon", "Canon EOS R5", "2023:05:14 10:22:33")),
      // Big-endian blocks, and a WebP chunk that keeps JPEG's "Exif\0\0" header.
      testing::jpeg_with_exif(
          testing::encode(image, "jpg"),
          testing::exif_block(
              testing::camera_directory("Canon", "Canon EOS R5", "2023:05:14 10:22:33"), true)),
      testing::webp_with_exif(testing::encode(image, "webp"), exif_prefixed(block), 16, 8),
  };
  for (const Bytes& bytes : containers) {
    // Pointer subtraction gives the position in the array, so a failure names the container it
    // came from.
    SCOPED_TRACE(&bytes - containers);
    EXPECT_EQ(field(bytes, kMake, Directory::kPrimary), "Canon");
    EXPECT_EQ(field(bytes, kModel, Directory::kPrimary), "Canon EOS R5");
    EXPECT_EQ(field(bytes, kDateTimeOriginal, Directory::kExif), "2023:05:14 10:22:33");
    // Each field is looked up in its own directory only.
    EXPECT_EQ(field(bytes, kDateTimeOriginal, Directory::kPrimary), std::nullopt);
    EXPECT_EQ(field(bytes, kMake, Directory::kExif), std::nullopt);
  }
  // Images with no Exif block, and empty input, must give no result at all rather than an Exif
  // with no fields.
  EXPECT_FALSE(read(testing::encode(image, "gif")).has_value());
  EXPECT_FALSE(read(testing::encode(image, "jpg")).has_value());
  EXPECT_FALSE(read(testing::encode(image, "png")).has_value());
  EXPECT_FALSE(read({}).has_value());
}

TEST(ExifReader, AsciiFieldRules) {
  struct Case {
    const char* what;
    fixtures::TiffDirectory ifd0;
    std::optional<std::string> make;
  };
  // Strings with NULs inside are given an explicit length, as a plain literal would end at the
  // first NUL: "Nikon" plus two spaces and three NULs is 10. The literal with \xFF is split in two
  // because a hex escape takes in every hex digit that follows, and "ca" would become part of it.
  // A value left empty after trimming counts as absent, not as an empty string.
  const Case cases[] = {
      {"trailing NULs and spaces",
       fixtures::TiffDirectory().ascii(kMake, std::string("Nikon  \0\0\0", 10)), "Nikon"},
      {"no terminator", fixtures::TiffDirectory().ascii(kMake, "Nikon", false), "Nikon"},
      {"spaces only", fixtures::TiffDirectory().ascii(kMake, "   "), std::nullopt},
      {"NULs only", fixtures::TiffDirectory().ascii(kMake, std::string("\0\0", 2)), std::nullopt},
      {"no strings", fixtures::TiffDirectory().raw(kMake, kTypeAscii, 0, {}), std::nullopt},
      {"first string only", fixtures::TiffDirectory().ascii(kMake, std::string("A\0B", 3)), "A"},
      {"Unicode spaces", fixtures::TiffDirectory().ascii(kMake, "\xC2\xA0Leica\xE3\x80\x80"),
       "Leica"},
      {"not UTF-8",
       fixtures::TiffDirectory().ascii(kMake,
                                       "Le\xFF"
                                       "ca"),
       std::nullopt},
      {"not ASCII type", fixtures::TiffDirectory().raw(kMake, 7, 6, {'N', 'i', 'k', 'o', 'n', 0}),
       std::nullopt},
      {"repeated tag: first wins",
       fixtures::TiffDirectory().ascii(kMake, "First").ascii(kMake, "Second"), "First"},
  };
  for (const Case& c : cases) {
    const Bytes bytes = testing::jpeg_with_exif(
        testing::encode(testing::pattern_image(8, 8), "jpg"), testing::exif_block(c.ifd0));
    EXPECT_EQ(field(bytes, kMake, Directory::kPrimary), c.make) << c.what;
  }
}

TEST(ExifReader, DamagedBlocks) {
  const Bytes good =
      testing::exif_block(testing::camera_directory("Fuji", "X-T5", "2024:01:02 03:04:05"));
  const Bytes jpeg = testing::encode(testing::pattern_image(8, 8), "jpg");

  // The TIFF header takes 8 bytes, so 12 keep the entry count and only the first four bytes of the
  // entries.
  Bytes truncated(good.begin(), good.begin() + 12);
  EXPECT_FALSE(read(testing::jpeg_with_exif(jpeg, truncated)).has_value());

  Bytes far_ifd = good;
  // Bytes 4 to 7 hold the offset of IFD0, lowest byte first in this little-endian block. Setting
  // the low byte to 0xF0 moves the directory from 8 to 240.
  far_ifd[4] = 0xF0;  // IFD0 beyond the block
  EXPECT_FALSE(read(testing::jpeg_with_exif(jpeg, far_ifd)).has_value());

  Bytes huge_count = good;
  // The entry count is the two bytes right after the 8-byte header. With both set to 0xFF it reads
  // 65535 in either byte order.
  huge_count[8] = huge_count[9] = 0xFF;  // 65535 entries that are not there
  EXPECT_FALSE(read(testing::jpeg_with_exif(jpeg, huge_count)).has_value());

  // A bad Exif pointer loses DateTimeOriginal but keeps IFD0's fields.
  fixtures::TiffDirectory ifd0;
  // Tag 0x8769 points to the Exif directory. The offset is far outside the block, and only 16
  // below 2^31, so adding a directory's length to it would overflow a signed 32-bit integer.
  ifd0.ascii(kMake, "Fuji").longs(0x8769, {0x7FFFFFF0});
  const Bytes bad_pointer = testing::jpeg_with_exif(jpeg, testing::exif_block(ifd0));
  EXPECT_EQ(field(bad_pointer, kMake, Directory::kPrimary), "Fuji");
  EXPECT_EQ(field(bad_pointer, kDateTimeOriginal, Directory::kExif), std::nullopt);

  // A value whose offset runs past the block is left out.
  Bytes bad_value = testing::exif_block(fixtures::TiffDirectory().ascii(kModel, "A long model"));
  // The index is the 8-byte header, the 2-byte entry count, then 8 bytes of tag, type and value
  // count within the entry. The text with its NUL is 13 bytes; a value over four bytes is stored
  // elsewhere and reached through this offset.
  bad_value[8 + 2 + 8] = 0xFF;  // the value offset of the only entry
  EXPECT_EQ(field(testing::jpeg_with_exif(jpeg, bad_value), kModel, Directory::kPrimary),
            std::nullopt);
}

// A quick stand-in for the fuzz target in every test run: damaged copies never crash.
TEST(ExifReader, RandomDamageNeverCrashes) {
  const Bytes block =
      testing::exif_block(testing::camera_directory("Sony", "ILCE-7M3", "2020:01:01 00:00:00"));
  const RgbImage image = testing::pattern_image(8, 8);
  const Bytes originals[] = {testing::jpeg_with_exif(testing::encode(image, "jpg"), block),
                             testing::png_with_exif(testing::encode(image, "png"), block),
                             testing::webp_with_exif(testing::encode(image, "webp"), block, 8, 8),
                             testing::tiff_image(image, testing::camera_directory("a", "b", "c"))};
  // The seed is fixed and the standard defines this generator's sequence, so a failing round comes
  // back on the next run.
  std::mt19937 random(1);
  for (const Bytes& original : originals) {
    for (int round = 0; round < 3000; ++round) {
      Bytes damaged = original;
      // One to eight bytes are overwritten. A position may repeat or receive the value it already
      // had, so a copy can be damaged less than that, or not at all.
      const int flips = 1 + static_cast<int>(random() % 8);
      for (int i = 0; i < flips; ++i) {
        damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
      }
      // About one copy in four is also cut, to anything from no bytes to one less than its full
      // length.
      if (random() % 4 == 0) damaged.resize(random() % damaged.size());
      // A damaged block may still be accepted, with bad offsets inside, so both directories are
      // searched too. The values don't matter, as the test passes by getting through all 12000
      // copies.
      if (const std::optional<Exif> exif = read(damaged)) {
        (void)ascii_field(*exif, kMake, Directory::kPrimary);
        (void)ascii_field(*exif, kDateTimeOriginal, Directory::kExif);
      }
    }
  }
}

TEST(ExifReader, ReadsFiles) {
  testing::TempDir dir;
  const Bytes block = testing::exif_block(testing::camera_directory("Pentax", "K-1", ""));
  testing::write_bytes(
      dir / "a.jpg",
      testing::jpeg_with_exif(testing::encode(testing::pattern_image(8, 8), "jpg"), block));
  const std::optional<Exif> exif = read_from_file((dir / "a.jpg").string());
  ASSERT_TRUE(exif.has_value());
  EXPECT_EQ(ascii_field(*exif, kModel, Directory::kPrimary), "K-1");
  EXPECT_FALSE(read_from_file((dir / "missing.jpg").string()).has_value());
  // On Linux a folder can be opened for reading and fails only at the read itself, so this takes a
  // different path from the missing file above. Both must end in no value.
  EXPECT_FALSE(read_from_file(dir.path().string()).has_value());
}

}  // namespace
}  // namespace nobra::exif
