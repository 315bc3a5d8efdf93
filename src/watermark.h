// The visible mark on preview copies: a tiled, semi-transparent label and an optional logo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/imaging/imaging.h"

namespace nobra::watermark {

// Liberation Sans Bold: the metrics of the design's font.
inline constexpr char kDefaultFontPath[] =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// The mark drawn for one upright image size: a transparent RGBA layer, kept by rows and
// allocated only where something was drawn (the labels cover a few bands of a large image).
class MarkLayer {
 public:
  MarkLayer(std::int64_t width, std::int64_t height);

  std::int64_t width() const { return width_; }
  std::int64_t height() const { return static_cast<std::int64_t>(rows_.size()); }

  // The pixel to draw on, its row allocated (transparent) on first use.
  std::uint8_t* pixel(std::int64_t x, std::int64_t y);

  // Composites the layer over an opaque RGB image of the layer's size, in place.
  void composite_onto(RgbImage& image) const;

  // Composites the layer over `count` RGB pixels of one row of an image stored with the EXIF
  // `orientation` (1 to 8; anything else is 1) whose upright form has the layer's size, starting
  // at the stored pixel (x, y). The mark lands where it would on the upright image, so it reads
  // straight wherever the image is shown turned.
  void composite_stored(std::uint8_t* rgb, std::int64_t x, std::int64_t y, std::int64_t count,
                        std::uint16_t orientation) const;

 private:
  std::int64_t width_;
  std::vector<std::vector<std::uint8_t>> rows_;
};

// The text of the tiled label: "PREVIEW", or "PREVIEW · " and the trimmed label upper-cased.
std::string label_text(std::string_view label);

// The mark with its font read from a chosen file (tests pass their own). The font is read on
// first use and kept, also when it is missing; the logo is scaled once per size and shared by
// every mark, and the last few layers drawn are kept for the next image of the same size.
//
// Thread contract: every member may run on several threads at once.
class PreviewMark {
 public:
  explicit PreviewMark(std::filesystem::path font_path);
  ~PreviewMark();
  PreviewMark(const PreviewMark&) = delete;
  PreviewMark& operator=(const PreviewMark&) = delete;

  // The mark of an upright image of width x height; null without the font or for an empty size.
  std::shared_ptr<const MarkLayer> layer(std::uint32_t width, std::uint32_t height,
                                         std::string_view label, bool show_logo) const;

  // Reads the font and scales the logo for images `image_width` wide, so that the first mark of
  // that width does not wait for them.
  void prepare(std::uint32_t image_width) const;

  // Draws the mark into the image in place. Never fails: without the font the image is
  // unchanged.
  void apply(RgbImage& image, std::string_view label, bool show_logo) const;

 private:
  struct Font;
  struct LayerKey {
    std::uint32_t width, height;
    std::string text;
    bool show_logo;
    bool operator==(const LayerKey&) const = default;
  };
  static constexpr std::size_t kLayersKept = 4;

  const Font* font() const;
  std::shared_ptr<const MarkLayer> draw(std::int64_t width, std::int64_t height,
                                        const std::string& text, bool show_logo) const;

  std::filesystem::path font_path_;
  mutable std::once_flag font_once_;
  mutable std::unique_ptr<Font> font_;
  mutable std::mutex layers_mutex_;
  mutable std::vector<std::pair<LayerKey, std::shared_ptr<const MarkLayer>>> layers_;
};

// The mark with the font at kDefaultFontPath, one per process.
const PreviewMark& preview_mark();

// preview_mark().apply(...).
void apply_preview_watermark(RgbImage& image, std::string_view label, bool show_logo);

}  // namespace nobra::watermark
