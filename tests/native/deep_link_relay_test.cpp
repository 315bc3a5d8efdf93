/*
 * Starts the relay on a fake app, emits a new-url event and checks what reaches the page and which
 * window gets the focus.
 */
#include "src/lib/deep_link_relay.h"

#include <gtest/gtest.h>

#include "support/fake_app_handle.h"

namespace nobra {
namespace {

TEST(DeepLinkRelay, SendsTheLinksAsJsonTextThenBringsMainForward) {
  testing::FakeAppHandle app;
  app.open_window("main");
  start_deep_link_relay(app);
  app.emit("deep-link://new-url", Json::array({"nobra://auth?code=abc"}));

  auto relayed = app.payloads("deep-link");
  ASSERT_EQ(relayed.size(), 1u);
  ASSERT_TRUE(relayed[0].is_string());
  // The payload is one JSON string holding the array's text, not an array, so the receiver has to
  // parse it again.
  EXPECT_EQ(relayed[0].get<std::string>(), R"(["nobra://auth?code=abc"])");
  EXPECT_EQ(app.focused(), std::vector<std::string>{"main"});
}

TEST(DeepLinkRelay, DoesNothingWithoutTheMainWindow) {
  testing::FakeAppHandle app;
  app.open_window("album-editor");
  start_deep_link_relay(app);
  app.emit("deep-link://new-url", Json::array({"nobra://invite?token=t"}));

  // Another window being open is not enough: without "main" nothing is sent and nothing is
  // focused.
  EXPECT_TRUE(app.payloads("deep-link").empty());
  EXPECT_TRUE(app.focused().empty());
}

}  // namespace
}  // namespace nobra
