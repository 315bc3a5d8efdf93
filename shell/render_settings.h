// How the web view draws. WebKit composites pages with OpenGL; where the only OpenGL is a
// software rasteriser (no GPU render node, or software rendering forced), composing every frame
// on the processor and handing it to the X server costs several times more than WebKit's own
// non-composited drawing, so scrolling and dragging drop to a few frames a second. There the
// views draw without compositing; with a GPU the engine's default stays. Main thread only.
#pragma once

#include <string>

typedef struct _WebKitSettings WebKitSettings;

namespace nobra {

// What the decision reads from the machine: cheap facts only (no GL context is made).
struct GraphicsFacts {
  bool has_render_node = false;             // a /dev/dri/renderD* device exists
  std::string libgl_always_software;        // $LIBGL_ALWAYS_SOFTWARE
  std::string gallium_driver;               // $GALLIUM_DRIVER
  bool compositing_chosen_by_user = false;  // WEBKIT_{FORCE,DISABLE}_COMPOSITING_MODE is set
};

enum class Compositing { kEngineDefault, kOff };

Compositing choose_compositing(const GraphicsFacts& facts);

GraphicsFacts read_graphics_facts();

// Applies the choice for this machine to a view's settings (the facts are read once).
void apply_render_settings(WebKitSettings* settings);

}  // namespace nobra
