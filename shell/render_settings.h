// Where WebKit paints the page. Its web process paints into GL textures by default; with no GPU
// that GL is Mesa's software rasteriser, which spends far more processor time per frame than
// WebKit's own CPU painter (Skia drawing into memory that is then uploaded once per tile). So
// where no hardware GL is at hand the shell asks WebKit to paint on the processor, unless the
// user chose for themselves.
//
// Thread contract: apply() runs once on the main thread before any other thread reads the
// environment, and before the web context is made, so WebKit's processes inherit the choice.
#pragma once

#include <optional>
#include <string_view>

namespace nobra::render_settings {

// WebKit reads it in each of its processes; any value the user set is left as it is.
inline constexpr char kCpuPaintingVariable[] = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
// Mesa's switch to its software rasteriser even where a GPU exists.
inline constexpr char kSoftwareGlVariable[] = "LIBGL_ALWAYS_SOFTWARE";

struct RenderFacts {
  // The values of the two variables as the process found them; nothing when unset.
  std::optional<std::string_view> cpu_painting;
  std::optional<std::string_view> software_gl;
  // A GPU render node (/dev/dri/renderD*) this process can open.
  bool render_node_usable = false;
};

// Whether the shell should turn CPU painting on: never over the user's own setting; yes when GL
// can only be software (no usable render node, or Mesa told to use its software rasteriser).
bool paint_on_cpu(const RenderFacts& facts);

// Reads the facts from this process's environment and devices and sets the variable when
// paint_on_cpu says so.
void apply();

}  // namespace nobra::render_settings
