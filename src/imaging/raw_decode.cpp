/*
 * Turns a camera RAW file into 8-bit RGB pixels at the size a request asks for. develop() has
 * output_size() measure the full development, checks that against the decode limit and derives the
 * target from it. It then measures the half-size development, picks which of the two develop_at()
 * runs, and resizes the result. Each measurement and the development itself open the file in a
 * LibRaw object of their own.
 */
#include "src/imaging/raw_decode.h"

#include <libraw/libraw.h>

#include <cstring>
#include <memory>

namespace nobra::raw_decode {
namespace {

using image_sizes::Size;

struct ProcessedImageClear {
  void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};

std::string libraw_message(int code) { return std::string("LibRaw: ") + libraw_strerror(code); }

// The output size of a development with these settings, without developing.
Result<Size> output_size(const std::string& path, bool half_size, bool& unreadable) {
  auto raw = std::make_unique<LibRaw>();
  // Set before the sizes are computed, because it changes what adjust_sizes_info_only() reports.
  raw->imgdata.params.half_size = half_size;
  if (const int code = raw->open_file(path.c_str()); code != LIBRAW_SUCCESS) {
    // Only a failed open can set the flag; an error in a later step leaves it false.
    unreadable = code == LIBRAW_FILE_UNSUPPORTED || code == LIBRAW_IO_ERROR;
    return make_error(libraw_message(code));
  }
  if (const int code = raw->adjust_sizes_info_only(); code != LIBRAW_SUCCESS) {
    return make_error(libraw_message(code));
  }
  return Size{raw->imgdata.sizes.iwidth, raw->imgdata.sizes.iheight};
}

Result<RgbImage> develop_at(const std::string& path, bool half_size) {
  auto raw = std::make_unique<LibRaw>();
  libraw_output_params_t& params = raw->imgdata.params;
  params.half_size = half_size;
  params.output_bps = 8;
  params.output_color = 1;   // sRGB
  params.use_camera_wb = 1;  // as shot
  if (const int code = raw->open_file(path.c_str()); code != LIBRAW_SUCCESS) {
    return make_error(libraw_message(code));
  }
  if (const int code = raw->unpack(); code != LIBRAW_SUCCESS) {
    return make_error(libraw_message(code));
  }
  if (const int code = raw->dcraw_process(); code != LIBRAW_SUCCESS) {
    return make_error(libraw_message(code));
  }
  int code = LIBRAW_SUCCESS;
  std::unique_ptr<libraw_processed_image_t, ProcessedImageClear> processed(
      raw->dcraw_make_mem_image(&code));
  if (!processed) return make_error(libraw_message(code));
  if (processed->type != LIBRAW_IMAGE_BITMAP || processed->bits != 8 ||
      (processed->colors != 3 && processed->colors != 1)) {
    return make_error("LibRaw: unexpected developed image layout");
  }
  RgbImage image{processed->width, processed->height, {}};
  // Widened to size_t before multiplying, so the product is not computed in int.
  const std::size_t pixels = std::size_t{image.width} * image.height;
  if (processed->data_size < pixels * processed->colors) {
    return make_error("LibRaw: developed image is shorter than its size");
  }
  if (processed->colors == 3) {
    image.pixels.assign(processed->data, processed->data + pixels * 3);
  } else {
    image.pixels.resize(pixels * 3);
    // Grey samples are repeated for red, green and blue: 200 becomes 200, 200, 200.
    for (std::size_t i = 0; i < pixels; ++i) {
      std::memset(image.pixels.data() + i * 3, processed->data[i], 3);
    }
  }
  return image;
}

}  // namespace

Developed develop(const std::string& path, const image_decode::Request& request) {
  bool unreadable = false;
  const auto failed = [&](Error error) { return Developed{std::move(error), unreadable}; };
  Result<Size> full = output_size(path, false, unreadable);
  if (!full.ok()) return failed(std::move(full).take_error());
  if (Status limit = image_decode::check_decode_limit(full->width, full->height, 3); !limit.ok()) {
    return failed(std::move(limit).take_error());
  }
  const Size target = request.target(*full);
  bool ignored = false;
  // A failure here is not reported: use_half becomes false and the full development runs.
  const Result<Size> half = output_size(path, true, ignored);
  // Both sides must reach the target, so a half-size image is never enlarged. If half is
  // 3000x2000, a target of 2400x1600 uses it, while 3200x2133 takes the full development.
  const bool use_half = half.ok() && half->width >= target.width && half->height >= target.height;
  Result<RgbImage> developed = develop_at(path, use_half);
  if (!developed.ok()) return failed(std::move(developed).take_error());
  return Developed{image_decode::resize(*developed, target, request.kernel), false};
}

}  // namespace nobra::raw_decode
