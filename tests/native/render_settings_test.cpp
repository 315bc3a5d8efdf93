#include "shell/render_settings.h"

#include <gtest/gtest.h>

namespace nobra {
namespace {

TEST(RenderSettings, CompositingIsOffOnlyWhereOpenGLWouldRunOnTheProcessor) {
  struct Case {
    const char* what;
    GraphicsFacts facts;
    Compositing expected;
  } cases[] = {
      {"a GPU", {.has_render_node = true}, Compositing::kEngineDefault},
      {"no render node", {.has_render_node = false}, Compositing::kOff},
      {"software forced",
       {.has_render_node = true, .libgl_always_software = "1"},
       Compositing::kOff},
      {"software forced with true",
       {.has_render_node = true, .libgl_always_software = "true"},
       Compositing::kOff},
      {"software forcing turned off",
       {.has_render_node = true, .libgl_always_software = "0"},
       Compositing::kEngineDefault},
      {"software forcing set to false",
       {.has_render_node = true, .libgl_always_software = "false"},
       Compositing::kEngineDefault},
      {"llvmpipe chosen",
       {.has_render_node = true, .gallium_driver = "llvmpipe"},
       Compositing::kOff},
      {"softpipe chosen",
       {.has_render_node = true, .gallium_driver = "softpipe"},
       Compositing::kOff},
      {"a hardware driver chosen",
       {.has_render_node = true, .gallium_driver = "radeonsi"},
       Compositing::kEngineDefault},
      {"the user chose for WebKit, no GPU",
       {.has_render_node = false, .compositing_chosen_by_user = true},
       Compositing::kEngineDefault},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_compositing(c.facts), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace nobra
