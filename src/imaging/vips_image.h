// A small C++ layer over libvips: start-up, an owning image holder, pixel round trips and
// exact-size resampling.
#pragma once

#include <vips/vips.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"

namespace nobra::vips {

// Starts libvips once per process. Derivatives already run several at a time, so each
// operation gets one thread (more would only compete for the same cores).
// Returns false when libvips could not start; error_text() then says why.
bool ensure_started();

struct ObjectUnref {
  void operator()(VipsImage* image) const { g_object_unref(image); }
};

// Owns one reference to a VipsImage. adopt() takes over a reference the caller already holds
// (what every vips_* operation hands out); share() adds one.
class Image {
 public:
  Image() = default;
  static Image adopt(VipsImage* image) { return Image(image); }
  // Adds a reference of its own to an image someone else owns.
  static Image share(VipsImage* image) {
    return Image(static_cast<VipsImage*>(g_object_ref(image)));
  }

  VipsImage* get() const { return image_.get(); }
  explicit operator bool() const { return image_ != nullptr; }
  int width() const { return vips_image_get_width(get()); }
  int height() const { return vips_image_get_height(get()); }
  int bands() const { return vips_image_get_bands(get()); }

 private:
  explicit Image(VipsImage* image) : image_(image) {}
  std::unique_ptr<VipsImage, ObjectUnref> image_;
};

// The text of libvips' pending error, cleared afterwards; trailing line breaks removed.
std::string error_text();

// An 8-bit image over a copy of interleaved pixels.
Result<Image> from_pixels(const std::uint8_t* pixels, int width, int height, int bands);

// The 8-bit pixels of an image, computed and copied out (width x height x bands bytes).
Result<std::vector<std::uint8_t>> to_pixels(const Image& image);

// Resamples to exactly width x height (never zero) with the given kernel.
Result<Image> resize_exact(const Image& image, int width, int height, VipsKernel kernel);

}  // namespace nobra::vips
