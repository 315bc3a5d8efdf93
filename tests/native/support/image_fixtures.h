// Images built inside the tests: encoded by libvips from a pixel pattern, with EXIF blocks of
// our own spliced into their containers, and written to files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "src/imaging/imaging.h"
#include "tests/fixtures/tiff_writer.h"

namespace nobra::testing {

using Bytes = std::vector<std::uint8_t>;

// A pattern that shows position and turning: red rises to the right, green downwards, and the
// top-left quarter is bright.
RgbImage pattern_image(std::uint32_t width, std::uint32_t height);

// Encodes with libvips ("jpeg", "png", "webp", "gif", "tif"); bands 3, or 4 with alpha.
Bytes encode(const RgbImage& image, const std::string& format, int bands = 3);
// The sRGB image in the Display P3 colour space, with that profile embedded, as a wide-gamut
// export would be ("jpg", "png", "tif").
Bytes encode_display_p3(const RgbImage& image, const std::string& format);

// An EXIF TIFF block with the given IFD0 (and whatever it points to).
Bytes exif_block(const fixtures::TiffDirectory& ifd0, bool big_endian = false);
// IFD0 with Make, Model and an Exif IFD holding DateTimeOriginal (each only when not empty).
fixtures::TiffDirectory camera_directory(const std::string& make, const std::string& model,
                                         const std::string& date_time_original);

Bytes jpeg_with_exif(const Bytes& jpeg, const Bytes& tiff);
Bytes png_with_exif(const Bytes& png, const Bytes& tiff);
Bytes webp_with_exif(const Bytes& webp, const Bytes& tiff, std::uint32_t width,
                     std::uint32_t height);
// A JPEG of the pattern whose EXIF orientation tag holds `orientation`.
Bytes oriented_jpeg(std::uint32_t width, std::uint32_t height, std::uint32_t orientation);
// A baseline RGB TIFF of the pattern with extra IFD0 fields.
Bytes tiff_image(const RgbImage& image, fixtures::TiffDirectory extra);
// A PNG whose header claims width x height and whose data is one tiny row.
Bytes png_claiming_size(std::uint32_t width, std::uint32_t height);

void write_bytes(const std::filesystem::path& path, const Bytes& bytes);

// Decodes a file with libvips (format from its content) to 8-bit RGB; aborts the test on
// failure.
RgbImage decode_rgb(const std::filesystem::path& path);
RgbImage decode_rgb(const Bytes& bytes);

}  // namespace nobra::testing
