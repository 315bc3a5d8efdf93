// Decoding images into 8-bit RGB for derivatives and metadata, with the decoder chosen by the
// file's extension or content. Every decode is refused before it starts when its pixel data
// would exceed image_sizes::kMaxDecodedBytes.
//
// Thread contract: plain blocking calls; any number may run at once.
#pragma once

#include <vips/vips.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "src/imaging/image_sizes.h"
#include "src/imaging/imaging.h"
#include "src/imaging/vips_image.h"

namespace nobra::image_decode {

// The ordinary raster kinds we decode. AVIF is known but has no decoder here.
enum class Kind { kJpeg, kPng, kGif, kWebp, kTiff, kBmp };

// The decoder for a path's extension (ASCII case aside), or the reason there is none.
Result<Kind> kind_from_extension(std::string_view path);
// The kind from the first bytes of a file (its signature), if it is one of ours.
std::optional<Kind> kind_from_content(const std::string& path);

// The file must open for reading and be a regular file: a pipe or device would block a
// decoder for good. Fails with the system's error text.
Status check_regular_file(const std::string& path);

// Whether the extension is one of the camera RAW kinds (cr2, nef, dng, ...).
bool is_raw_extension(std::string_view path);

// Opens the file with the decoder of `kind` (pixels not yet decoded) and checks the decode
// limit. `jpeg_shrink` asks the JPEG decoder to reduce by 2, 4 or 8 while decoding; sequential
// access lets the pixels be read once, top to bottom, without holding the whole image.
Result<vips::Image> open_image(const std::string& path, Kind kind, int jpeg_shrink = 1,
                               VipsAccess access = VIPS_ACCESS_RANDOM);

// Decodes every pixel into memory; damage and truncation fail here.
Result<vips::Image> decode_to_memory(const vips::Image& image);

// The wanted size of a derivative, from the size of the fully decoded (and turned) image.
using SizeRule = std::function<image_sizes::Size(image_sizes::Size)>;

struct Request {
  SizeRule target;
  VipsKernel kernel = VIPS_KERNEL_LANCZOS3;
  bool upright = false;  // apply the EXIF orientation of ordinary images
};

// The ordinary pipeline: decodes with `kind`, optionally turns the image upright, converts to
// 8-bit sRGB without alpha (dropped, not blended) and resamples to the wanted size. JPEGs are
// reduced while decoding where that leaves the final size unchanged.
Result<RgbImage> decode_ordinary(const std::string& path, Kind kind, const Request& request);

// The ordinary pipeline with pixels as stored, nothing decoded yet: each strip is decoded,
// converted and resampled only when the reader of `image` asks for it, once and top to bottom
// (so a damaged file fails while the result is read). `orientation` says how the stored pixels
// are to be turned for display (1 to 8).
struct Streamed {
  vips::Image image;
  std::uint16_t orientation = 1;
};
Result<Streamed> stream_ordinary(const std::string& path, Kind kind, const SizeRule& target,
                                 VipsKernel kernel);

// The camera RAW pipeline: files with a RAW extension are developed by LibRaw; anything else,
// or a RAW file LibRaw cannot read, goes to the ordinary decoder of its extension (pixels as
// stored, no EXIF orientation). The message on failure is the pipeline's own.
Result<RgbImage> decode_raw_pipeline(const std::string& path, const Request& request);

// 8-bit sRGB, three bands, from any decoded image.
Result<vips::Image> to_rgb8(const vips::Image& image);

// Resamples an RGB image to an exact size (an unchanged copy when it already has it).
Result<RgbImage> resize(const RgbImage& image, image_sizes::Size size, VipsKernel kernel);

// The pixels of an 8-bit three-band image.
Result<RgbImage> to_rgb_image(const vips::Image& image);

// Refuses sizes whose decoded pixels would exceed the limit.
Result<void> check_decode_limit(std::uint64_t width, std::uint64_t height,
                                std::uint64_t bytes_per_pixel);

}  // namespace nobra::image_decode
