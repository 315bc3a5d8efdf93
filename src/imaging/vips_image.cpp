/*
 * Wraps libvips calls so that each new image ends up in an owning Image and each failure becomes
 * an error carrying libvips' own text. Pixels enter through from_pixels(), which starts the
 * library if needed, pass through resize_exact() and leave through to_pixels().
 */
#include "src/imaging/vips_image.h"

#include <cstring>
#include <mutex>

namespace nobra::vips {

bool ensure_started() {
  static std::once_flag once;
  static bool started = false;
  // The outcome is kept for the life of the process: after a failed start, later calls return
  // false without trying again.
  std::call_once(once, [] {
    started = VIPS_INIT("nobra") == 0;
    if (!started) return;
    vips_concurrency_set(1);
    // The operation cache keys loads by file name, so a file changed on disk would come back
    // stale; every derivative is made once anyway.
    vips_cache_set_max(0);
  });
  return started;
}

std::string error_text() {
  char* buffer = vips_error_buffer_copy();
  std::string text = buffer ? buffer : "";
  g_free(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.empty()) text = "unknown image library error";
  return text;
}

Result<Image> from_pixels(const std::uint8_t* pixels, int width, int height, int bands) {
  if (!ensure_started()) return make_error(error_text());
  const std::size_t size = static_cast<std::size_t>(width) * height * bands;
  VipsImage* image =
      vips_image_new_from_memory_copy(pixels, size, width, height, bands, VIPS_FORMAT_UCHAR);
  if (!image) return make_error(error_text());
  return Image::adopt(image);
}

Result<std::vector<std::uint8_t>> to_pixels(const Image& image) {
  std::size_t size = 0;
  // libvips evaluates lazily, so an error in an earlier operation may only surface here.
  void* memory = vips_image_write_to_memory(image.get(), &size);
  if (!memory) return make_error(error_text());
  std::vector<std::uint8_t> pixels(size);
  std::memcpy(pixels.data(), memory, size);
  g_free(memory);
  return pixels;
}

Result<Image> resize_exact(const Image& image, int width, int height, VipsKernel kernel) {
  // Nothing to resample, but the caller still gets an Image with a reference of its own.
  if (image.width() == width && image.height() == height) {
    VipsImage* copy = nullptr;
    if (vips_copy(image.get(), &copy, nullptr)) return make_error(error_text());
    return Image::adopt(copy);
  }
  // vips_resize rounds width x scale to the nearest pixel, so the exact ratios land on the
  // wanted size.
  const double hscale = static_cast<double>(width) / image.width();
  // Separate scales let the aspect ratio change: 4000x3000 to 1000x1000 uses 0.25 and about 0.333.
  const double vscale = static_cast<double>(height) / image.height();
  VipsImage* resized = nullptr;
  // The closing nullptr ends the variadic list of options; libvips would read past the arguments
  // without it.
  if (vips_resize(image.get(), &resized, hscale, "vscale", vscale, "kernel", kernel, nullptr)) {
    return make_error(error_text());
  }
  Image result = Image::adopt(resized);
  if (result.width() != width || result.height() != height) {
    return make_error("resampling gave " + std::to_string(result.width()) + "x" +
                      std::to_string(result.height()) + " instead of " + std::to_string(width) +
                      "x" + std::to_string(height));
  }
  return result;
}

}  // namespace nobra::vips
