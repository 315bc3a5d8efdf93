#include "src/review_copy.h"

#include <cstring>
#include <memory>
#include <utility>

#include "src/imaging/jpeg_encode.h"
#include "src/imaging/vips_image.h"
#include "src/watermark.h"

namespace nobra::review_copy {
namespace {

// The width of the usual review copy, whose logo size is scaled ahead.
constexpr std::uint32_t kUsualWidth = 2400;

Error open_failure(const std::string& path, const std::string& cause) {
  return make_error("Failed to open image '" + path + "': " + cause);
}

// What the mark stage needs while strips flow through it.
struct MarkStage {
  vips::Image source;
  std::shared_ptr<const watermark::MarkLayer> layer;
  std::uint16_t orientation = 1;
};

// Copies one strip of the source and composites the mark over it.
int mark_strip(VipsRegion* out, void* sequence, void*, void* stage_data, gboolean*) noexcept {
  auto* in = static_cast<VipsRegion*>(sequence);
  const auto* stage = static_cast<const MarkStage*>(stage_data);
  const VipsRect* strip = &out->valid;
  if (vips_region_prepare(in, strip)) return -1;
  const std::size_t row_bytes = static_cast<std::size_t>(strip->width) * 3;
  for (int y = strip->top; y < VIPS_RECT_BOTTOM(strip); ++y) {
    VipsPel* to = VIPS_REGION_ADDR(out, strip->left, y);
    std::memcpy(to, VIPS_REGION_ADDR(in, strip->left, y), row_bytes);
    stage->layer->composite_stored(to, strip->left, y, strip->width, stage->orientation);
  }
  return 0;
}

void delete_stage(gpointer stage) noexcept { delete static_cast<MarkStage*>(stage); }

// The 8-bit RGB image with the mark composited as each strip is asked for.
Result<vips::Image> with_mark(const vips::Image& rgb, std::uint16_t orientation, const Mark& mark) {
  const bool swapped = orientation >= 5 && orientation <= 8;
  const auto width = static_cast<std::uint32_t>(swapped ? rgb.height() : rgb.width());
  const auto height = static_cast<std::uint32_t>(swapped ? rgb.width() : rgb.height());
  std::shared_ptr<const watermark::MarkLayer> layer =
      watermark::preview_mark().layer(width, height, mark.label, mark.show_logo);
  vips::Image source = vips::Image::share(rgb.get());
  // Without the font the copy goes out unmarked, as a marked image would without it.
  if (!layer) return source;
  vips::Image marked = vips::Image::adopt(vips_image_new());
  if (vips_image_pipelinev(marked.get(), VIPS_DEMAND_STYLE_THINSTRIP, source.get(), nullptr)) {
    return make_error(vips::error_text());
  }
  // The stage (and with it the source) lives as long as the marked image.
  auto* stage = new MarkStage{std::move(source), std::move(layer), orientation};
  g_object_set_data_full(G_OBJECT(marked.get()), "nobra-mark-stage", stage, delete_stage);
  if (vips_image_generate(marked.get(), vips_start_one, mark_strip, vips_stop_one,
                          stage->source.get(), stage)) {
    return make_error(vips::error_text());
  }
  return marked;
}

// Marks (when asked) and encodes; the pixels flow from the decoder only now.
Result<upload::EncodedImage> finish(const image_decode::Streamed& streamed, std::uint8_t quality,
                                    const std::optional<Mark>& mark) {
  vips::Image marked;
  if (mark) {
    Result<vips::Image> with = with_mark(streamed.image, streamed.orientation, *mark);
    if (!with.ok()) return std::move(with).take_error();
    marked = std::move(*with);
  }
  const vips::Image& source = marked ? marked : streamed.image;
  Result<std::vector<std::uint8_t>> jpeg =
      jpeg_encode::encode_image(source, quality, streamed.orientation);
  if (!jpeg.ok()) return std::move(jpeg).take_error();
  if (jpeg->empty()) return make_error("the encoder produced no bytes");
  return upload::EncodedImage{std::move(*jpeg), static_cast<std::uint32_t>(source.width()),
                              static_cast<std::uint32_t>(source.height())};
}

}  // namespace

Result<upload::EncodedImage> make(const std::string& path, const image_decode::SizeRule& target,
                                  VipsKernel kernel, std::uint8_t quality,
                                  const std::optional<Mark>& mark) {
  if (Status regular = image_decode::check_regular_file(path); !regular.ok()) {
    return open_failure(path, regular.error());
  }
  Result<image_decode::Kind> kind = image_decode::kind_from_extension(path);
  if (!kind.ok()) return open_failure(path, kind.error());
  Result<image_decode::Streamed> streamed =
      image_decode::stream_ordinary(path, *kind, target, kernel);
  if (!streamed.ok()) return open_failure(path, streamed.error());
  // The decoder reads while the encoder writes, so damage in the file surfaces here.
  Result<upload::EncodedImage> encoded = finish(*streamed, quality, mark);
  if (!encoded.ok()) return open_failure(path, encoded.error());
  return encoded;
}

void warm_up() {
  if (!vips::ensure_started()) return;
  // A small grey JPEG, read back reduced, as a photo's copy would be.
  constexpr int kSide = 64;
  std::vector<std::uint8_t> grey(std::size_t{kSide} * kSide * 3, 128);
  Result<std::vector<std::uint8_t>> jpeg =
      jpeg_encode::encode(RgbImage{kSide, kSide, std::move(grey)}, 90);
  if (!jpeg.ok()) return;
  VipsImage* loaded = nullptr;
  if (vips_jpegload_buffer(jpeg->data(), jpeg->size(), &loaded, "shrink", 2, "access",
                           VIPS_ACCESS_SEQUENTIAL, nullptr)) {
    vips_error_clear();
    return;
  }
  image_decode::Streamed streamed{vips::Image::adopt(loaded), 1};
  Result<vips::Image> rgb = image_decode::to_rgb8(streamed.image);
  if (rgb.ok()) rgb = vips::resize_exact(*rgb, kSide / 4, kSide / 4, VIPS_KERNEL_LANCZOS3);
  if (!rgb.ok()) return;
  streamed.image = std::move(*rgb);
  (void)finish(streamed, 97, Mark{"Studio", true});
  watermark::preview_mark().prepare(kUsualWidth);
}

}  // namespace nobra::review_copy
