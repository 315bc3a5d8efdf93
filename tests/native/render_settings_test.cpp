#include "shell/render_settings.h"

#include <gtest/gtest.h>

namespace nobra::render_settings {
namespace {

TEST(RenderSettings, PaintsOnTheCpuOnlyWhereGlCanOnlyBeSoftwareAndTheUserChoseNothing) {
  struct Case {
    const char* name;
    RenderFacts facts;
    bool cpu;
  } cases[] = {
      {"no render node", {std::nullopt, std::nullopt, false}, true},
      {"a usable render node", {std::nullopt, std::nullopt, true}, false},
      // The user's own value stands, whatever it says and whatever the machine has.
      {"user turned it off", {"0", std::nullopt, false}, false},
      {"user turned it on", {"1", std::nullopt, true}, false},
      {"user set it empty", {"", std::nullopt, false}, false},
      {"user's value beats forced software GL", {"0", "1", true}, false},
      // Mesa told to use its software rasteriser even though a GPU is there.
      {"software GL forced", {std::nullopt, "1", true}, true},
      {"software GL forced in words", {std::nullopt, "TRUE", true}, true},
      {"software GL forced with yes", {std::nullopt, "yes", true}, true},
      {"software GL switched off", {std::nullopt, "0", true}, false},
      {"software GL switched off in words", {std::nullopt, "false", true}, false},
      {"software GL variable empty", {std::nullopt, "", true}, false},
      {"software GL switched off, no node", {std::nullopt, "0", false}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paint_on_cpu(c.facts), c.cpu) << c.name;
  }
}

}  // namespace
}  // namespace nobra::render_settings
