/*
 * Runs the tray's menu and click handlers against a FakeAppHandle and checks what they leave
 * behind: window calls, emitted events and the exit status. The handlers are first called directly
 * with menu ids or a click, and finally through the callbacks that setup_tray installs. Each test
 * builds its own handle, so the recorded calls start empty and can be compared as whole lists.
 */
#include "src/lib/tray.h"

#include <gtest/gtest.h>

#include "src/lib/main_window.h"
#include "support/fake_app_handle.h"

namespace nobra {
namespace {

using testing::FakeAppHandle;

TEST(Tray, MenuTooltipAndImage) {
  TrayIcon tray = tray_icon();
  EXPECT_EQ(tray.tooltip, "Nobra");
  std::vector<std::string> menu;
  for (const auto& e : tray.menu) {
    menu.push_back(e.kind == MenuEntry::Kind::kSeparator ? "---" : e.id + " " + e.text);
    EXPECT_EQ(e.accelerator, "");
  }
  EXPECT_EQ(menu, (std::vector<std::string>{"open Open", "---", "sign_out Sign Out", "---",
                                            "quit Quit"}));
  // A PNG file begins with a non-text byte followed by the letters PNG, hence the range from 1 to
  // 4. The size assertion stops the test before those iterators could run past a short image.
  ASSERT_GT(tray.png.size(), 24u);
  EXPECT_EQ(std::string(tray.png.begin() + 1, tray.png.begin() + 4), "PNG");
}

TEST(Tray, OpenShowsMainWithoutAnEvent) {
  FakeAppHandle app;
  app.desktop().add_window(kMainWindow, true);
  handle_tray_menu(app, "open");
  EXPECT_TRUE(app.events().empty());
  EXPECT_EQ(app.desktop().calls(), (std::vector<std::string>{"show main", "focus main"}));
}

// The window starts hidden here, so the sign-out event has to come with a visible, focused window.
TEST(Tray, SignOutSendsTraySignOutThenShowsMain) {
  FakeAppHandle app;
  app.desktop().add_window(kMainWindow, false);
  handle_tray_menu(app, "sign_out");
  ASSERT_EQ(app.events().size(), 1u);
  EXPECT_EQ(app.events()[0].event, "tray-sign-out");
  EXPECT_EQ(app.events()[0].payload, nullptr);
  EXPECT_EQ(app.desktop().calls(), (std::vector<std::string>{"show main", "focus main"}));
}

TEST(Tray, QuitEndsWithStatusZero) {
  FakeAppHandle app;
  app.desktop().add_window(kMainWindow);
  handle_tray_menu(app, "quit");
  EXPECT_EQ(app.desktop().exit_status(), 0);
  EXPECT_TRUE(app.events().empty());
}

// With no main window, sign_out does not even emit its event, and a click records no call.
TEST(Tray, WithoutMainOnlyQuitActs) {
  FakeAppHandle app;
  for (const char* id : {"open", "sign_out"}) handle_tray_menu(app, id);
  handle_tray_click(app);
  EXPECT_TRUE(app.events().empty());
  EXPECT_TRUE(app.desktop().calls().empty());
}

// Ids are matched exactly: "Quit" differs from the tray's "quit" only in case and must leave the
// exit status unset.
TEST(Tray, MenuBarIdsAreIgnored) {
  FakeAppHandle app;
  app.desktop().add_window(kMainWindow);
  for (const char* id : {"menu_sign_out", "preferences", "reload", "Quit", ""}) {
    handle_tray_menu(app, id);
  }
  EXPECT_TRUE(app.events().empty());
  EXPECT_TRUE(app.desktop().calls().empty());
  EXPECT_EQ(app.desktop().exit_status(), std::nullopt);
}

// Hiding takes one call, while showing also focuses the window, so two clicks record three calls.
TEST(Tray, ClickTogglesMain) {
  FakeAppHandle app;
  app.desktop().add_window(kMainWindow, true);
  handle_tray_click(app);
  EXPECT_EQ(app.desktop().window_visible(kMainWindow), false);
  handle_tray_click(app);
  EXPECT_EQ(app.desktop().window_visible(kMainWindow), true);
  EXPECT_EQ(app.desktop().calls(),
            (std::vector<std::string>{"hide main", "show main", "focus main"}));
  EXPECT_TRUE(app.events().empty());
}

// The callbacks are taken from the installed icon, so this fails if either one is missing or
// connected to the wrong handler.
TEST(Tray, SetupWiresBothHandlers) {
  FakeAppHandle app;
  app.desktop().add_window(kMainWindow, true);
  ASSERT_TRUE(setup_tray(app));
  TrayIcon installed = app.desktop().tray();
  installed.on_click();
  EXPECT_EQ(app.desktop().window_visible(kMainWindow), false);
  installed.on_menu("quit");
  EXPECT_EQ(app.desktop().exit_status(), 0);
}

}  // namespace
}  // namespace nobra
