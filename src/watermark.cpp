/*
 * Draws a see-through mark, rows of repeated label text with an optional logo, and blends it onto
 * RGB images. PreviewMark::layer turns the label into its final text, looks for a kept layer of
 * the same size, text and logo choice, and otherwise has draw make one; MarkLayer then blends it
 * pixel by pixel. The font is read once per PreviewMark, while layers and scaled logos are kept
 * behind mutexes. They are handed out as shared pointers to const data, so dropping an entry never
 * pulls it from under a user. Without a usable font there is no layer and apply leaves the image
 * unchanged.
 */
#include "src/watermark.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "base/log.h"
#include "base/utf8_text.h"
#include "src/files/os_error.h"
#include "src/imaging/logo_art.h"
#include "src/imaging/vips_image.h"
#include "src/orientation.h"

namespace nobra::watermark {
namespace {

constexpr std::string_view kPlainLabel = "PREVIEW";
constexpr std::string_view kNamedLabelPrefix = "PREVIEW \xC2\xB7 ";  // U+00B7 MIDDLE DOT
constexpr double kTextHeightPx = 34.0;                               // ascent to descent
// Straight RGBA: white at 70 of 255, about 27 percent opaque.
constexpr std::uint8_t kLabelColour[4] = {255, 255, 255, 70};
constexpr std::int64_t kLabelGap = 60;
constexpr std::int64_t kRows = 6;
// Each row starts this many pixels further left than the one above, modulo the label step, so
// labels do not line up in columns.
constexpr std::int64_t kRowShift = 90;
// A share of the image's width: 1600 pixels give a logo 128 pixels wide.
constexpr float kLogoWidthShare = 0.08f;
constexpr unsigned kLogoOpacity = 240;
constexpr std::size_t kScaledLogosKept = 8;

Result<std::vector<std::uint8_t>> read_whole_file(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return os_error(errno);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  // fread returns 0 at the end of the file and on failure alike, and only ferror tells them apart.
  // An empty file is a success with no bytes.
  if (std::ferror(file.get())) return os_error(errno);
  return bytes;
}

// FreeType's own table of error texts (FT_Error_String is compiled out of Debian's build).
struct FreetypeErrorText {
  int code;
  const char* message;
};
// clang-format off
#undef FTERRORS_H_
// These macros turn the entries of FT_ERRORS_H into {code, text} pairs and supply the braces
// around them. The header's include guard is undefined first because freetype.h has already pulled
// it in.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
constexpr FreetypeErrorText kFreetypeErrors[] =
#include FT_ERRORS_H
    // clang-format on

    std::string freetype_error_text(FT_Error error) {
  for (const FreetypeErrorText& entry : kFreetypeErrors) {
    // The closing entry has a null text, which must not be used to build a std::string.
    if (entry.message && entry.code == error) return entry.message;
  }
  return "FreeType error " + std::to_string(error);
}

struct LibraryDone {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryDone>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDone>;

// FreeType's library and faces are not safe to share between threads, so each call opens its
// own face over the font bytes that were read once.
struct OpenFace {
  // Members are destroyed in reverse order, so the face goes before the library it belongs to.
  // Swapping the two would release the face after FT_Done_FreeType had already destroyed it.
  LibraryPtr library;
  FacePtr face;
  FT_Error error = 0;
};

// FreeType reads from the given bytes for as long as the face is open and does not copy them, so
// they must outlive the returned OpenFace. On failure error is nonzero and face stays empty.
OpenFace open_face(const std::vector<std::uint8_t>& bytes) {
  OpenFace opened;
  FT_Library library = nullptr;
  if ((opened.error = FT_Init_FreeType(&library))) return opened;
  opened.library.reset(library);
  FT_Face face = nullptr;
  opened.error =
      FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
  if (!opened.error) opened.face.reset(face);
  return opened;
}

// Coverage (0 to 1) of one label drawn with its line box's top-left corner at (0, 0); the
// mask itself starts at (left, top), which may be negative where glyphs overhang.
struct LabelMask {
  std::int64_t text_width = 0;   // advances and kerning, truncated
  std::int64_t text_height = 0;  // tallest glyph's pixel bounds
  std::int64_t left = 0, top = 0, width = 0, height = 0;
  std::vector<float> coverage;
};

// One drawn glyph, placed in whole pixels from the line box's top-left corner with y growing
// downward. The gray values, 0 to 255, are stored row by row without padding.
struct GlyphBitmap {
  std::int64_t left, top, width, height;
  std::vector<std::uint8_t> gray;
};

// The GLib calls here do not validate, so the text must be valid UTF-8; text that comes through
// layer was repaired in label_text.
std::u32string code_points(std::string_view text) {
  std::u32string points;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    points.push_back(g_utf8_get_char(p));
  }
  return points;
}

}  // namespace

struct PreviewMark::Font {
  std::vector<std::uint8_t> bytes;
};

namespace {

// Outlines are scaled by us rather than by a FreeType size, so that 34 pixels from ascent to
// descent holds exactly (TrueType sizes round to whole pixels per em).
bool rasterise_label(const std::vector<std::uint8_t>& font_bytes, std::string_view text,
                     LabelMask& mask) {
  OpenFace opened = open_face(font_bytes);
  if (opened.error) return false;
  FT_Face face = opened.face.get();
  // The descender is normally negative, so the subtraction adds the two parts. With 1900 and -500
  // the line is 2400 units high and one unit is 34/2400, about 0.0142 pixels.
  const double units_to_px = kTextHeightPx / static_cast<double>(face->ascender - face->descender);
  const FT_Pos ascent_26_6 = std::lround(face->ascender * units_to_px * 64.0);
  // Matrix entries are 16.16 fixed point and outline coordinates are 26.6, hence the factors 65536
  // and 64. At 34/2400 pixels per unit the scale is 59419, which takes 1000 units to 907, or 14.17
  // pixels.
  const FT_Fixed scale = static_cast<FT_Fixed>(std::lround(units_to_px * 64.0 * 65536.0));
  const FT_Matrix matrix{scale, 0, 0, scale};

  std::vector<GlyphBitmap> glyphs;
  double pen_x = 0;
  FT_UInt previous = 0;
  for (char32_t point : code_points(text)) {
    const FT_UInt index = FT_Get_Char_Index(face, point);
    // Index 0 means the font has no glyph for the character, so a pair that includes one gets no
    // kerning. The value comes in font units and needs the same scaling as the advance.
    if (previous && index && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      if (!FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &kern)) {
        pen_x += kern.x * units_to_px;
      }
    }
    previous = index;
    // Without scaling, outline and advance stay in font units, as the matrix and units_to_px
    // expect. A glyph that cannot be loaded is left out and takes up no width.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE)) continue;
    FT_GlyphSlot slot = face->glyph;
    const double advance = slot->advance.x * units_to_px;
    // A space has no outline points; it draws nothing and only moves the pen.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0) {
      FT_Outline* outline = &slot->outline;
      FT_Outline_Transform(outline, &matrix);
      // Baseline at the ascent below the line box's top; y grows upward in the outline.
      FT_Outline_Translate(outline, std::lround(pen_x * 64.0), -ascent_26_6);
      FT_BBox box;
      // The control box encloses the outline's control points too, so it may be larger than the
      // visible shape but never cuts it.
      FT_Outline_Get_CBox(outline, &box);
      // Rounds outward to whole pixels of 64 units, also below zero: xMin -10 becomes -64 and xMax
      // 70 becomes 128, which makes a bitmap 3 pixels wide starting at column -1.
      box.xMin = box.xMin & ~63;
      box.yMin = box.yMin & ~63;
      box.xMax = (box.xMax + 63) & ~63;
      box.yMax = (box.yMax + 63) & ~63;
      // The sign of y flips here: a top edge at -320 in the outline, five pixels below the line
      // box's top, becomes row 5.
      GlyphBitmap glyph{box.xMin / 64,
                        -box.yMax / 64,
                        (box.xMax - box.xMin) / 64,
                        (box.yMax - box.yMin) / 64,
                        {}};
      if (glyph.width > 0 && glyph.height > 0) {
        glyph.gray.assign(static_cast<std::size_t>(glyph.width * glyph.height), 0);
        // The outline must start at the bitmap's origin, since FreeType clips whatever falls
        // outside the bitmap.
        FT_Outline_Translate(outline, -box.xMin, -box.yMin);
        FT_Bitmap bitmap{};
        bitmap.rows = static_cast<unsigned>(glyph.height);
        bitmap.width = static_cast<unsigned>(glyph.width);
        // A positive pitch stores the top row first, the order in which the coverage loop below
        // reads it.
        bitmap.pitch = static_cast<int>(glyph.width);
        bitmap.buffer = glyph.gray.data();
        bitmap.num_grays = 256;
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        // FreeType returns 0 on success. A glyph that fails to render is dropped, but its advance
        // still counts.
        if (!FT_Outline_Get_Bitmap(opened.library.get(), outline, &bitmap)) {
          mask.text_height = std::max(mask.text_height, glyph.height);
          glyphs.push_back(std::move(glyph));
        }
      }
    }
    pen_x += advance;
  }
  mask.text_width = static_cast<std::int64_t>(pen_x);
  // Text without visible glyphs is a success with an empty mask, so draw still produces a layer
  // and can put the logo on it.
  if (glyphs.empty()) return true;

  std::int64_t right = glyphs.front().left, bottom = glyphs.front().top;
  mask.left = glyphs.front().left;
  mask.top = glyphs.front().top;
  for (const GlyphBitmap& g : glyphs) {
    mask.left = std::min(mask.left, g.left);
    mask.top = std::min(mask.top, g.top);
    right = std::max(right, g.left + g.width);
    bottom = std::max(bottom, g.top + g.height);
  }
  mask.width = right - mask.left;
  mask.height = bottom - mask.top;
  // The mask is the union of the glyph boxes, which may reach outside the line box; glyph
  // positions are therefore taken relative to its left and top.
  mask.coverage.assign(static_cast<std::size_t>(mask.width * mask.height), 0.0f);
  for (const GlyphBitmap& g : glyphs) {
    for (std::int64_t y = 0; y < g.height; ++y) {
      for (std::int64_t x = 0; x < g.width; ++x) {
        const float c = g.gray[static_cast<std::size_t>(y * g.width + x)] / 255.0f;
        float& m = mask.coverage[static_cast<std::size_t>((g.top - mask.top + y) * mask.width +
                                                          g.left - mask.left + x)];
        // Two glyphs blended one after the other over the same pixel act as one coverage.
        m = 1.0f - (1.0f - m) * (1.0f - c);
      }
    }
  }
  return true;
}

// Rounding and clamping come before the narrowing, so a value slightly out of range cannot wrap
// around to the other end.
std::uint8_t to_channel(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Source over destination for straight (not premultiplied) RGBA.
void blend_over(std::uint8_t* destination, const std::uint8_t* source) {
  const double sa = source[3] / 255.0, da = destination[3] / 255.0;
  const double out_alpha = sa + da * (1.0 - sa);
  // The division below undoes the alpha weighting, so a result with no opacity must leave first.
  // White over black, both with alpha 128, gives colour 170 and alpha 192.
  if (out_alpha <= 0.0) return;
  for (int c = 0; c < 3; ++c) {
    destination[c] = to_channel((source[c] * sa + destination[c] * da * (1.0 - sa)) / out_alpha);
  }
  destination[3] = to_channel(out_alpha * 255.0);
}

// (1 - c) x old + c x colour on all four channels.
void draw_label(MarkLayer& layer, const LabelMask& mask, std::int64_t x, std::int64_t y) {
  for (std::int64_t my = 0; my < mask.height; ++my) {
    const std::int64_t ly = y + mask.top + my;
    // Labels are placed partly outside the layer on purpose, so each pixel is clipped rather than
    // the label as a whole.
    if (ly < 0 || ly >= layer.height()) continue;
    for (std::int64_t mx = 0; mx < mask.width; ++mx) {
      const std::int64_t lx = x + mask.left + mx;
      if (lx < 0 || lx >= layer.width()) continue;
      const float c = mask.coverage[static_cast<std::size_t>(my * mask.width + mx)];
      // This test must come before layer.pixel, which allocates the row; blank parts of the mask
      // would otherwise make untouched rows count as drawn.
      if (c <= 0.0f) continue;
      std::uint8_t* px = layer.pixel(lx, ly);
      // The pixel moves toward kLabelColour instead of piling up, so overlapping labels never
      // exceed its alpha of 70.
      for (int k = 0; k < 4; ++k) px[k] = to_channel((1.0 - c) * px[k] + c * kLabelColour[k]);
    }
  }
}

void draw_rgba(MarkLayer& layer, const std::vector<std::uint8_t>& rgba, std::int64_t width,
               std::int64_t height, std::int64_t x, std::int64_t y) {
  for (std::int64_t sy = 0; sy < height; ++sy) {
    if (y + sy < 0 || y + sy >= layer.height()) continue;
    for (std::int64_t sx = 0; sx < width; ++sx) {
      if (x + sx < 0 || x + sx >= layer.width()) continue;
      const std::uint8_t* source = rgba.data() + (sy * width + sx) * 4;
      // Skipping clear pixels before the call to layer.pixel keeps rows unallocated where the logo
      // has nothing to show.
      if (source[3] == 0) continue;
      blend_over(layer.pixel(x + sx, y + sy), source);
    }
  }
}

// One layer pixel over an opaque RGB pixel.
void composite_pixel(std::uint8_t* px, const std::uint8_t* source) {
  if (source[3] == 0) return;
  const double sa = source[3] / 255.0;
  // The image has no alpha, so no division is needed: white at alpha 70 over a channel of 100
  // gives 143.
  for (int c = 0; c < 3; ++c) px[c] = to_channel(source[c] * sa + px[c] * (1.0 - sa));
}

const std::vector<std::uint8_t>& logo_source() {
  // A local static is initialised once even when several threads arrive together, so the logo is
  // drawn at full size a single time.
  static const std::vector<std::uint8_t> logo = logo_art::draw_logo();
  return logo;
}

Result<std::vector<std::uint8_t>> resize_logo(std::int64_t width, std::int64_t height) {
  const std::vector<std::uint8_t>& source = logo_source();
  const int side = static_cast<int>(logo_art::kSide);
  Result<vips::Image> image = vips::from_pixels(source.data(), side, side, 4);
  if (!image.ok()) return std::move(image).take_error();
  Result<vips::Image> resized = vips::resize_exact(*image, static_cast<int>(width),
                                                   static_cast<int>(height), VIPS_KERNEL_LINEAR);
  if (!resized.ok()) return std::move(resized).take_error();
  return vips::to_pixels(*resized);
}

// The logo at width x height with the mark's opacity; empty when it cannot be scaled.
std::vector<std::uint8_t> make_scaled_logo(std::int64_t width, std::int64_t height) {
  Result<std::vector<std::uint8_t>> pixels = resize_logo(width, height);
  if (!pixels.ok()) {
    log("watermark", "Failed to scale logo: ", pixels.error());
    return {};
  }
  // Starting at 3 and stepping by 4 touches only alpha. The product is computed wider than a byte:
  // 255 becomes 240 and 100 becomes 94.
  for (std::size_t i = 3; i < pixels->size(); i += 4) {
    (*pixels)[i] = static_cast<std::uint8_t>((*pixels)[i] * kLogoOpacity / 255);
  }
  return std::move(*pixels);
}

// Copies of one session are mostly one size, so each logo size is scaled once and kept (a few
// hundred kilobytes at most for the sizes in use).
std::shared_ptr<const std::vector<std::uint8_t>> scaled_logo(std::int64_t width,
                                                             std::int64_t height) {
  static std::mutex mutex;
  static std::map<std::pair<std::int64_t, std::int64_t>,
                  std::shared_ptr<const std::vector<std::uint8_t>>>
      scaled;
  {
    // The lock covers the lookup but not the scaling, so callers wanting other sizes need not
    // wait. Two threads may then scale the same size at once.
    const std::lock_guard lock(mutex);
    if (auto found = scaled.find({width, height}); found != scaled.end()) return found->second;
  }
  auto logo = std::make_shared<const std::vector<std::uint8_t>>(make_scaled_logo(width, height));
  if (logo->empty()) return logo;  // tried again next time
  const std::lock_guard lock(mutex);
  // The map is ordered by width and then height, so the entry dropped is the smallest size, not
  // the oldest.
  if (scaled.size() >= kScaledLogosKept) scaled.erase(scaled.begin());
  // If another thread stored this size meanwhile, try_emplace keeps that logo and returns it, so
  // both callers share one copy.
  return scaled.try_emplace({width, height}, std::move(logo)).first->second;
}

// The logo's size on an image `width` wide (the logo is square).
std::int64_t logo_side(std::int64_t width) {
  // The result is 0 for images up to 6 pixels wide (6 x 0.08 rounds to 0), and callers treat that
  // as no logo.
  const float lw_exact = std::round(static_cast<float>(width) * kLogoWidthShare);
  const auto lw = static_cast<std::int64_t>(lw_exact);
  return static_cast<std::int64_t>(
      std::round(static_cast<float>(logo_art::kSide) / static_cast<float>(logo_art::kSide) *
                 static_cast<float>(lw)));
}

void draw_logo(MarkLayer& layer) {
  const std::int64_t side = logo_side(layer.width());
  if (side == 0) return;
  const std::shared_ptr<const std::vector<std::uint8_t>> logo = scaled_logo(side, side);
  if (logo->empty()) return;
  const auto margin = static_cast<std::int64_t>(std::round(static_cast<float>(side) * 0.5f));
  // Places the logo in the top right corner, half its side away from both edges: on a width of
  // 1600 the side is 128, the margin 64 and x is 1408.
  draw_rgba(layer, *logo, side, side, layer.width() - side - margin, margin);
}

}  // namespace

// Rows start out empty and get their pixels on first use, so a layer costs memory only where
// something is drawn.
MarkLayer::MarkLayer(std::int64_t width, std::int64_t height)
    : width_(width), rows_(static_cast<std::size_t>(height)) {}

// Gives the four RGBA bytes at (x, y), both of which must lie inside the layer. Merely asking for
// a pixel allocates its row as fully transparent, and an empty row is how the compositing code
// knows there is nothing to blend.
std::uint8_t* MarkLayer::pixel(std::int64_t x, std::int64_t y) {
  std::vector<std::uint8_t>& row = rows_[static_cast<std::size_t>(y)];
  if (row.empty()) row.assign(static_cast<std::size_t>(width_) * 4, 0);
  return row.data() + x * 4;
}

// The image must have the layer's size and be upright already, hence orientation 1 below.
void MarkLayer::composite_onto(RgbImage& image) const {
  for (std::size_t y = 0; y < rows_.size(); ++y) {
    if (rows_[y].empty()) continue;
    composite_stored(image.pixel(0, static_cast<std::uint32_t>(y)), 0, static_cast<std::int64_t>(y),
                     width_, 1);
  }
}

// Blends the layer, which is always upright, onto count pixels of a row as the file stores it,
// beginning at stored column x; rgb points at the first of these pixels. Working in runs lets a
// caller mark an image piece by piece without turning it first.
void MarkLayer::composite_stored(std::uint8_t* rgb, std::int64_t x, std::int64_t y,
                                 std::int64_t count, std::uint16_t orientation) const {
  // Orientation 1 and values outside the EXIF range 1 to 8 mean that stored and upright positions
  // are the same.
  if (orientation < 2 || orientation > 8) {
    const std::vector<std::uint8_t>& row = rows_[static_cast<std::size_t>(y)];
    if (row.empty()) return;
    for (std::int64_t i = 0; i < count; ++i) {
      composite_pixel(rgb + i * 3, row.data() + (x + i) * 4);
    }
    return;
  }
  // Orientations 5 to 8 exchange the sides: an upright layer of 3000x4000 belongs to stored pixels
  // of 4000x3000.
  const bool swapped = orientation >= 5;
  const auto stored_width = static_cast<std::uint32_t>(swapped ? height() : width_);
  const auto stored_height = static_cast<std::uint32_t>(swapped ? width_ : height());
  if (!swapped) {
    // Stored rows are layer rows (perhaps mirrored): skip the ones with nothing drawn.
    const orientation::Position first =
        orientation::upright_position(orientation, static_cast<std::uint32_t>(x),
                                      static_cast<std::uint32_t>(y), stored_width, stored_height);
    if (rows_[first.y].empty()) return;
  }
  for (std::int64_t i = 0; i < count; ++i) {
    const orientation::Position at =
        orientation::upright_position(orientation, static_cast<std::uint32_t>(x + i),
                                      static_cast<std::uint32_t>(y), stored_width, stored_height);
    const std::vector<std::uint8_t>& row = rows_[at.y];
    // With exchanged sides a stored row runs along a layer column, so each pixel may fall in a
    // different layer row and needs its own test.
    if (row.empty()) continue;
    composite_pixel(rgb + i * 3, row.data() + std::size_t{at.x} * 4);
  }
}

std::string label_text(std::string_view label) {
  const std::string repaired = utf8::repair(label);
  // The trimmed text is a view into repaired, which must stay alive until the label is built. A
  // blank label gives "PREVIEW", and " studio a " gives "PREVIEW · STUDIO A".
  const std::string_view trimmed = utf8::trim(repaired);
  if (trimmed.empty()) return std::string(kPlainLabel);
  return std::string(kNamedLabelPrefix) + utf8::to_upper(trimmed);
}

PreviewMark::PreviewMark(std::filesystem::path font_path) : font_path_(std::move(font_path)) {}
PreviewMark::~PreviewMark() = default;

// The file is tried once per PreviewMark. A failure is remembered as well: later calls return null
// without reading or logging again.
const PreviewMark::Font* PreviewMark::font() const {
  std::call_once(font_once_, [this] {
    Result<std::vector<std::uint8_t>> bytes = read_whole_file(font_path_);
    if (!bytes.ok()) {
      log("watermark", "System font not found at '", font_path_.string(), "': ", bytes.error());
      return;
    }
    // Opened only to find out whether FreeType accepts the font; drawing opens its own face over
    // the kept bytes.
    OpenFace opened = open_face(*bytes);
    if (opened.error) {
      log("watermark", "Failed to parse system font: ", freetype_error_text(opened.error));
      return;
    }
    // Moving the vector keeps its buffer in place, so the face still open here goes on pointing at
    // valid bytes until it is closed.
    font_ = std::make_unique<Font>(Font{std::move(*bytes)});
  });
  return font_.get();
}

std::shared_ptr<const MarkLayer> PreviewMark::draw(std::int64_t width, std::int64_t height,
                                                   const std::string& text, bool show_logo) const {
  const Font* loaded = font();
  if (!loaded || width == 0 || height == 0) return nullptr;
  LabelMask mask;
  // The label is rasterised once and the same mask is stamped at every position.
  if (!rasterise_label(loaded->bytes, text, mask)) return nullptr;

  const std::int64_t step = mask.text_width + kLabelGap;
  auto layer = std::make_shared<MarkLayer>(width, height);
  // At least 1, so an image less than six pixels high still gets separate rows. For a height of
  // 900 the pitch is 150, and a text 25 high starts at 62 in the first row.
  const std::int64_t pitch = std::max<std::int64_t>(height / kRows, 1);
  const std::int64_t first_top = (pitch - mask.text_height) / 2;
  for (std::int64_t row = 0; row < kRows; ++row) {
    const std::int64_t top = first_top + row * pitch;
    // With a step of 360 the shifts are 0, 90, 180, 270, 0 and 90.
    const std::int64_t shift = (kRowShift * row) % step;
    // Starts a full step plus the shift left of the edge and runs past the right one, so no
    // shifted row leaves a bare strip at either side.
    for (std::int64_t x = -kLabelGap - mask.text_width - shift; x < width + step; x += step) {
      draw_label(*layer, mask, x, top);
    }
  }
  // Drawn after the labels, so the logo lies over the text.
  if (show_logo) draw_logo(*layer);
  return layer;
}

// Loads the font and scales the logo ahead of time, so the first marked image of this width need
// not wait for them. The results are dropped here because the caches hold them; no layer is drawn.
void PreviewMark::prepare(std::uint32_t image_width) const {
  (void)font();
  if (const std::int64_t side = logo_side(image_width); side > 0) (void)scaled_logo(side, side);
}

std::shared_ptr<const MarkLayer> PreviewMark::layer(std::uint32_t width, std::uint32_t height,
                                                    std::string_view label, bool show_logo) const {
  // The key holds the finished text, so "studio a" and " STUDIO A " share one layer.
  LayerKey key{width, height, label_text(label), show_logo};
  {
    const std::lock_guard lock(layers_mutex_);
    const auto kept = std::find_if(layers_.begin(), layers_.end(),
                                   [&key](const auto& entry) { return entry.first == key; });
    if (kept != layers_.end()) {
      // The latest used goes last, so the one left longest unused goes first.
      std::rotate(kept, kept + 1, layers_.end());
      return layers_.back().second;
    }
  }
  // Drawing happens outside the lock, so a slow draw does not block callers whose layer is already
  // kept. A failed draw is not stored.
  std::shared_ptr<const MarkLayer> drawn = draw(width, height, key.text, show_logo);
  if (!drawn) return nullptr;
  const std::lock_guard lock(layers_mutex_);
  if (layers_.size() >= kLayersKept) layers_.erase(layers_.begin());
  layers_.emplace_back(std::move(key), drawn);
  return drawn;
}

void PreviewMark::apply(RgbImage& image, std::string_view label, bool show_logo) const {
  if (std::shared_ptr<const MarkLayer> drawn = layer(image.width, image.height, label, show_logo)) {
    drawn->composite_onto(image);
  }
}

const PreviewMark& preview_mark() {
  // Built on first use and shared by all threads, so every caller draws from the same font and
  // kept layers.
  static const PreviewMark mark(kDefaultFontPath);
  return mark;
}

void apply_preview_watermark(RgbImage& image, std::string_view label, bool show_logo) {
  preview_mark().apply(image, label, show_logo);
}

}  // namespace nobra::watermark
