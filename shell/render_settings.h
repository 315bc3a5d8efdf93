// Where and how WebKit draws the page. Its web process paints into GL textures and composites
// every frame with GL; with no GPU that GL is Mesa's software rasteriser, which spends far more
// processor time than WebKit's own CPU painter (Skia drawing into memory, uploaded once per
// tile), and whose compositing costs in proportion to the pixels it redraws. So where GL can only
// be software the shell asks WebKit to paint on the processor (unless the user chose for
// themselves), to composite only the regions that changed, and to scroll overflow areas within
// the page's own layer instead of giving each a layer of its own that is redrawn whole, through
// the software rasteriser, on every frame.
//
// Thread contract: main thread. apply() runs once before any other thread reads the environment
// and before the web context is made, so WebKit's processes inherit the choice; apply_to_view()
// runs for each view before its first load.
#pragma once

#include <optional>
#include <string_view>

typedef struct _WebKitSettings WebKitSettings;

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

struct RenderChoice {
  // GL can only be software: no usable render node, or Mesa told to use its rasteriser.
  bool software_gl = false;
  // Set the CPU painting variable: GL is software and the user set no value of their own.
  bool cpu_painting = false;

  bool operator==(const RenderChoice&) const = default;
};

RenderChoice choose(const RenderFacts& facts);

// Reads the facts from this process's environment and devices, sets the variable when the
// choice says so and remembers the choice for the views.
void apply();

// Where GL is software: compositing of changed regions only, overflow areas without layers of
// their own. Elsewhere the view keeps WebKit's defaults.
void apply_to_view(WebKitSettings* settings);

}  // namespace nobra::render_settings
