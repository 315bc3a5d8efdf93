/*
 * Builds image files in memory for tests and decodes files back to plain RGB. pattern_image()
 * supplies pixels, encode() and encode_display_p3() turn them into file bytes through libvips, and
 * tiff_image() lays out a TIFF without it. The functions that add EXIF copy an encoded file and
 * splice in a block such as exif_block() makes, writing the lengths and checksums its container
 * needs. Both decode_rgb() overloads finish in to_rgb(). Failed libvips calls are reported through
 * ADD_FAILURE, which does not stop the test.
 */
#include "support/image_fixtures.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <array>
#include <cstring>
#include <fstream>

#include "src/imaging/vips_image.h"

namespace nobra::testing {
namespace {

// The CRC-32 that PNG chunks carry, computed bytewise from a table built on the first call. The
// register starts as all ones and is inverted at the end, so empty input gives 0 and the text
// "123456789" gives 0xCBF43926.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void put_be32(Bytes& out, std::uint32_t v) {
  // The cast keeps the low byte of each shift, so 0x01020304 is appended as 01 02 03 04. The shift
  // must be signed, because the loop ends when it drops below zero.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void put_le32(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void put_le24(Bytes& out, std::uint32_t v) {
  for (int shift = 0; shift < 24; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

vips::Image must(Result<vips::Image> image) {
  if (!image.ok()) ADD_FAILURE() << image.error();
  return image.ok() ? std::move(*image) : vips::Image();
}

}  // namespace

RgbImage pattern_image(std::uint32_t width, std::uint32_t height) {
  RgbImage image{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 3)};
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint8_t* px = image.pixel(x, y);
      // Scales the position to 0..255: at width 5, x = 2 gives 255 * 2 / 4 = 127. The max() avoids
      // dividing by zero when a side is one pixel long; that channel is then 0.
      px[0] = static_cast<std::uint8_t>(255 * x / std::max(1u, width - 1));
      px[1] = static_cast<std::uint8_t>(255 * y / std::max(1u, height - 1));
      px[2] = (x < width / 2 && y < height / 2) ? 255 : 0;
    }
  }
  return image;
}

Bytes encode(const RgbImage& image, const std::string& format, int bands) {
  vips::ensure_started();
  Bytes pixels;
  pixels.reserve(std::size_t{image.width} * image.height * bands);
  for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
    pixels.insert(pixels.end(), image.pixels.begin() + i, image.pixels.begin() + i + 3);
    // Alpha follows the pixel index and wraps after 250: pixel 250 gets 250 and pixel 251 gets 0.
    // No pixel is fully opaque.
    if (bands == 4) pixels.push_back(static_cast<std::uint8_t>(i / 3 % 251));
  }
  vips::Image source = must(vips::from_pixels(pixels.data(), static_cast<int>(image.width),
                                              static_cast<int>(image.height), bands));
  void* buffer = nullptr;
  std::size_t size = 0;
  // Stripping metadata leaves the EXIF block spliced in later as the only one in the file.
  const std::string suffix = "." + format + "[strip]";
  if (vips_image_write_to_buffer(source.get(), suffix.c_str(), &buffer, &size, nullptr)) {
    ADD_FAILURE() << vips::error_text();
    return {};
  }
  Bytes bytes(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
  g_free(buffer);
  return bytes;
}

Bytes encode_display_p3(const RgbImage& image, const std::string& format) {
  vips::ensure_started();
  vips::Image source = must(vips::from_pixels(image.pixels.data(), static_cast<int>(image.width),
                                              static_cast<int>(image.height), 3));
  VipsImage* wide = nullptr;
  // Raw pixels carry no profile, so the input is named as sRGB explicitly. The suffix below does
  // not strip, which keeps the P3 profile in the encoded file.
  if (vips_icc_transform(source.get(), &wide, "p3", "input_profile", "srgb", nullptr)) {
    ADD_FAILURE() << vips::error_text();
    return {};
  }
  vips::Image converted = vips::Image::adopt(wide);
  void* buffer = nullptr;
  std::size_t size = 0;
  const std::string suffix = "." + format + (format == "jpg" ? "[Q=98]" : "");
  if (vips_image_write_to_buffer(converted.get(), suffix.c_str(), &buffer, &size, nullptr)) {
    ADD_FAILURE() << vips::error_text();
    return {};
  }
  Bytes bytes(static_cast<std::uint8_t*>(buffer), static_cast<std::uint8_t*>(buffer) + size);
  g_free(buffer);
  return bytes;
}

Bytes exif_block(const fixtures::TiffDirectory& ifd0, bool big_endian) {
  return fixtures::TiffWriter(big_endian).write(ifd0);
}

fixtures::TiffDirectory camera_directory(const std::string& make, const std::string& model,
                                         const std::string& date_time_original) {
  fixtures::TiffDirectory ifd0;
  if (!make.empty()) ifd0.ascii(0x010F, make);
  if (!model.empty()) ifd0.ascii(0x0110, model);
  if (!date_time_original.empty()) {
    // The date belongs in the Exif sub-directory, not in IFD0; without a date no sub-directory is
    // written at all.
    ifd0.child(0x8769, fixtures::TiffDirectory().ascii(0x9003, date_time_original));
  }
  return ifd0;
}

Bytes jpeg_with_exif(const Bytes& jpeg, const Bytes& tiff) {
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  // The segment length counts its own 2 bytes, the 6 of "Exif" with two zeros, and the block, but
  // not the FF E1 marker. A 100-byte block gives 108, stored as 00 6C. The field has 16 bits, so
  // the block may hold at most 65527 bytes.
  const std::size_t length = 2 + 6 + tiff.size();
  out.insert(out.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                         static_cast<std::uint8_t>(length), 'E', 'x', 'i', 'f', 0, 0});
  out.insert(out.end(), tiff.begin(), tiff.end());
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

Bytes png_with_exif(const Bytes& png, const Bytes& tiff) {
  const std::size_t after_header = 8 + 25;  // signature, IHDR chunk
  Bytes out(png.begin(), png.begin() + after_header);
  put_be32(out, static_cast<std::uint32_t>(tiff.size()));
  // An index rather than a pointer, since the inserts below may reallocate. The checksum starts
  // here because it covers the type and data but not the length.
  const std::size_t type_at = out.size();
  out.insert(out.end(), {'e', 'X', 'I', 'f'});
  out.insert(out.end(), tiff.begin(), tiff.end());
  put_be32(out, crc32(out.data() + type_at, 4 + tiff.size()));
  out.insert(out.end(), png.begin() + after_header, png.end());
  return out;
}

Bytes webp_with_exif(const Bytes& webp, const Bytes& tiff, std::uint32_t width,
                     std::uint32_t height) {
  Bytes body{'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'};
  put_le32(body, 10);
  body.insert(body.end(), {0x08, 0, 0, 0});  // flags: EXIF present
  // The canvas size is stored minus one in 24 bits, so 640 becomes 639 and both sides must be at
  // least 1.
  put_le24(body, width - 1);
  put_le24(body, height - 1);
  // Keep the image's own chunks; the encoder may have written an extended header and metadata.
  for (std::size_t at = 12; at + 8 <= webp.size();) {
    const std::uint32_t length = webp[at + 4] | (webp[at + 5] << 8) | (webp[at + 6] << 16) |
                                 (static_cast<std::uint32_t>(webp[at + 7]) << 24);
    // Chunks are padded to an even size that their length field leaves out: length 5 takes 8 + 5 +
    // 1 = 14 bytes. The min() keeps a cut-off last chunk inside the buffer.
    const std::size_t end = std::min(webp.size(), at + 8 + length + (length & 1));
    const std::string fourcc(webp.begin() + at, webp.begin() + at + 4);
    // The old header and metadata are dropped because this function writes its own VP8X and EXIF
    // chunks.
    if (fourcc != "VP8X" && fourcc != "EXIF" && fourcc != "XMP ") {
      body.insert(body.end(), webp.begin() + at, webp.begin() + end);
    }
    at = end;
  }
  body.insert(body.end(), {'E', 'X', 'I', 'F'});
  put_le32(body, static_cast<std::uint32_t>(tiff.size()));
  body.insert(body.end(), tiff.begin(), tiff.end());
  if (tiff.size() % 2) body.push_back(0);
  Bytes out{'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after these first 8 bytes, including the "WEBP" tag and any
  // padding.
  put_le32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes oriented_jpeg(std::uint32_t width, std::uint32_t height, std::uint32_t orientation) {
  fixtures::TiffDirectory ifd0;
  // Only the tag changes; the pixels stay unturned. With orientation 6, a viewer that honours it
  // shows a width x height image as height x width.
  ifd0.shorts(0x0112, {orientation});
  return jpeg_with_exif(encode(pattern_image(width, height), "jpg"), exif_block(ifd0));
}

Bytes tiff_image(const RgbImage& image, fixtures::TiffDirectory extra) {
  // RowsPerStrip equals the height and the byte count is the whole pixel buffer, so the image is
  // one uncompressed strip.
  extra.longs(0x0100, {image.width})
      .longs(0x0101, {image.height})
      .shorts(0x0102, {8, 8, 8})
      .shorts(0x0103, {1})
      .shorts(0x0106, {2})
      .data(0x0111, image.pixels)
      .shorts(0x0115, {3})
      .longs(0x0116, {image.height})
      .longs(0x0117, {static_cast<std::uint32_t>(image.pixels.size())})
      .shorts(0x011C, {1});
  return fixtures::TiffWriter().write(extra);
}

Bytes png_claiming_size(std::uint32_t width, std::uint32_t height) {
  Bytes png = encode(pattern_image(4, 1), "png");
  // IHDR's width and height follow the signature, the chunk length and its type.
  Bytes claimed;
  put_be32(claimed, width);
  put_be32(claimed, height);
  std::copy(claimed.begin(), claimed.end(), png.begin() + 16);
  // The checksum covers the chunk type and its 13 data bytes, from offset 12 to 28, and is stored
  // at 29. Without the new value a decoder could reject the header for its checksum before
  // considering the claimed size.
  const std::uint32_t crc = crc32(png.data() + 12, 17);
  Bytes crc_bytes;
  put_be32(crc_bytes, crc);
  std::copy(crc_bytes.begin(), crc_bytes.end(), png.begin() + 29);
  return png;
}

void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is flushed before the
  // function returns. An existing file is replaced.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

namespace {

RgbImage to_rgb(VipsImage* loaded) {
  vips::Image image = vips::Image::adopt(loaded);
  VipsImage* srgb = nullptr;
  VipsImage* flat = nullptr;
  // Brings grey and 16-bit images to 8-bit sRGB. For an RGB image the embedded profile is not
  // applied, so a Display P3 file yields its stored numbers.
  if (vips_colourspace(image.get(), &srgb, VIPS_INTERPRETATION_sRGB, nullptr)) {
    ADD_FAILURE() << vips::error_text();
    return {};
  }
  vips::Image rgb = vips::Image::adopt(srgb);
  // Keeps the first three bands, which drops alpha without blending it into the colours.
  if (vips_extract_band(rgb.get(), &flat, 0, "n", 3, nullptr)) {
    ADD_FAILURE() << vips::error_text();
    return {};
  }
  vips::Image three = vips::Image::adopt(flat);
  Result<std::vector<std::uint8_t>> pixels = vips::to_pixels(three);
  if (!pixels.ok()) ADD_FAILURE() << pixels.error();
  return RgbImage{static_cast<std::uint32_t>(three.width()),
                  static_cast<std::uint32_t>(three.height()), std::move(*pixels)};
}

}  // namespace

RgbImage decode_rgb(const std::filesystem::path& path) {
  vips::ensure_started();
  VipsImage* loaded = vips_image_new_from_file(path.c_str(), nullptr);
  if (!loaded) {
    ADD_FAILURE() << vips::error_text();
    return {};
  }
  return to_rgb(loaded);
}

RgbImage decode_rgb(const Bytes& bytes) {
  vips::ensure_started();
  // libvips reads from the caller's buffer without copying it, so the bytes must stay alive until
  // to_rgb() has fetched the pixels.
  VipsImage* loaded = vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr);
  if (!loaded) {
    ADD_FAILURE() << vips::error_text();
    return {};
  }
  return to_rgb(loaded);
}

}  // namespace nobra::testing
