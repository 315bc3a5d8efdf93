/*
 * Checks choose() with one table that goes from machine facts to two flags. GL is software when no
 * render node is usable or when the software-GL variable forces it; painting then moves to the CPU
 * too, unless the user has set a painting value.
 */
#include "shell/render_settings.h"

#include <gtest/gtest.h>

namespace nobra::render_settings {
namespace {

TEST(RenderSettings, SoftwareGlWithoutAUsableNodeOrWhenForcedAndTheUsersPaintingChoiceStands) {
  struct Case {
    const char* name;
    // In order: the user's painting value, the software-GL variable, whether a render node is
    // usable. An unset painting value (nullopt) differs from an empty one, which counts as the
    // user's choice; an empty software-GL variable forces nothing.
    RenderFacts facts;
    RenderChoice choice;  // {software_gl, cpu_painting}
  } cases[] = {
      {"no render node", {std::nullopt, std::nullopt, false}, {true, true}},
      {"a usable render node", {std::nullopt, std::nullopt, true}, {false, false}},
      // The user's own painting value stands, whatever it says; GL is still software.
      {"user turned it off", {"0", std::nullopt, false}, {true, false}},
      {"user turned it on", {"1", std::nullopt, false}, {true, false}},
      {"user set it empty", {"", std::nullopt, false}, {true, false}},
      {"user's value on a GPU", {"1", std::nullopt, true}, {false, false}},
      {"user's value beats forced software GL", {"0", "1", true}, {true, false}},
      // Mesa told to use its software rasteriser even though a GPU is there.
      {"software GL forced", {std::nullopt, "1", true}, {true, true}},
      {"software GL forced in words", {std::nullopt, "TRUE", true}, {true, true}},
      {"software GL forced with yes", {std::nullopt, "yes", true}, {true, true}},
      {"software GL switched off", {std::nullopt, "0", true}, {false, false}},
      {"software GL switched off in words", {std::nullopt, "false", true}, {false, false}},
      {"software GL variable empty", {std::nullopt, "", true}, {false, false}},
      {"software GL switched off, no node", {std::nullopt, "0", false}, {true, true}},
  };
  for (const auto& c : cases) {
    RenderChoice got = choose(c.facts);
    EXPECT_EQ(got, c.choice) << c.name << ": software_gl " << got.software_gl << ", cpu_painting "
                             << got.cpu_painting;
  }
}

}  // namespace
}  // namespace nobra::render_settings
