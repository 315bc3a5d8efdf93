// The visible mark on preview copies: a tiled, semi-transparent label and an optional logo.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "src/imaging/imaging.h"

namespace nobra::watermark {

// Liberation Sans Bold: the metrics of the design's font.
inline constexpr char kDefaultFontPath[] =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// Draws the mark into the image in place. Never fails: without the font the image is unchanged.
// Uses the font at kDefaultFontPath, read once per process.
void apply_preview_watermark(RgbImage& image, std::string_view label, bool show_logo);

// The text of the tiled label: "PREVIEW", or "PREVIEW · " and the trimmed label upper-cased.
std::string label_text(std::string_view label);

// The mark with its font read from a chosen file (tests pass their own). The font is read on
// first use and kept, also when it is missing; the logo is shared by every mark.
//
// Thread contract: apply() may run on several threads at once.
class PreviewMark {
 public:
  explicit PreviewMark(std::filesystem::path font_path);
  ~PreviewMark();
  PreviewMark(const PreviewMark&) = delete;
  PreviewMark& operator=(const PreviewMark&) = delete;

  void apply(RgbImage& image, std::string_view label, bool show_logo) const;

 private:
  struct Font;
  const Font* font() const;

  std::filesystem::path font_path_;
  mutable std::once_flag font_once_;
  mutable std::unique_ptr<Font> font_;
};

}  // namespace nobra::watermark
