/*
 * Checks the application menu in two halves: the bar as data, and what choosing an item does. The
 * first half flattens the submenus into lines of text and compares them with a fixed table, then
 * checks that the accelerators can be turned into GTK names. The second half passes item ids to
 * the menu handler with a fake application that records emitted events and desktop calls. The main
 * window has to be added to the fake desktop first, since without it the handler sends nothing.
 */
#include "src/lib/app_menu.h"

#include <gtest/gtest.h>

#include "shell/menu_bar.h"
#include "src/lib/main_window.h"
#include "support/fake_app_handle.h"

namespace nobra {
namespace {

using testing::EmittedEvent;
using testing::FakeAppHandle;

// One line per entry: "item <id> <text> [<accel>]", "std <text> [<accel>]" or "---".
std::vector<std::string> describe(const Submenu& submenu) {
  std::vector<std::string> out;
  for (const auto& e : submenu.entries) {
    // A kind without a case here would add no line, so the comparison with the expected list would
    // fail on its length.
    switch (e.kind) {
      case MenuEntry::Kind::kItem:
        out.push_back("item " + e.id + " " + e.text + " [" + e.accelerator + "]");
        break;
      // The id is left out for standard entries, so these tests do not pin it.
      case MenuEntry::Kind::kStandard:
        out.push_back("std " + e.text + " [" + e.accelerator + "]");
        break;
      case MenuEntry::Kind::kSeparator:
        out.push_back("---");
        break;
    }
  }
  return out;
}

TEST(AppMenu, SubmenusItemsTextsAndAccelerators) {
  MenuBar bar = app_menu_bar();
  // Has to stop the test on a mismatch: the loop below indexes the five rows of the table by the
  // bar's own count, and a sixth submenu would read past its end.
  ASSERT_EQ(bar.submenus.size(), 5u);
  using Lines = std::vector<std::string>;
  // Order counts, for submenus and for entries. Empty brackets mean that the entry has no
  // accelerator, as in "std About Nobra []".
  const std::pair<std::string, Lines> expected[] = {
      {"Nobra",
       {"std About Nobra []", "---", "item preferences Settings\u2026 [Ctrl+,]", "---",
        "item menu_sign_out Sign Out []", "---", "std Quit [Ctrl+Q]"}},
      {"File", {"std Close Window [Ctrl+W]"}},
      {"Edit",
       {"std Undo [Ctrl+Z]", "std Redo [Ctrl+Shift+Z]", "---", "std Cut [Ctrl+X]",
        "std Copy [Ctrl+C]", "std Paste [Ctrl+V]", "std Select All [Ctrl+A]"}},
      {"View",
       {"item command_palette Command Palette\u2026 [Ctrl+K]", "---",
        "item nav_selections Collections [Ctrl+1]", "item nav_collaboration Bookings [Ctrl+2]",
        "item nav_clients People [Ctrl+3]", "item nav_money Money [Ctrl+4]",
        "item nav_album Photo Album [Ctrl+5]", "---", "item reload Reload [Ctrl+R]",
        "std Full Screen [F11]"}},
      {"Window", {"std Minimize []", "std Maximize []", "---", "std Close Window [Ctrl+W]"}},
  };
  for (size_t i = 0; i < bar.submenus.size(); ++i) {
    EXPECT_EQ(bar.submenus[i].title, expected[i].first);
    EXPECT_EQ(describe(bar.submenus[i]), expected[i].second) << expected[i].first;
  }
}

TEST(AppMenu, EllipsisIsOneCharacter) {
  MenuBar bar = app_menu_bar();
  // Entry 2 of the first submenu is Settings, after About and a separator.
  std::string settings = bar.submenus[0].entries[2].text;
  // The three bytes are the UTF-8 form of U+2026, the single ellipsis character.
  EXPECT_EQ(settings, "Settings\xE2\x80\xA6");
  EXPECT_EQ(settings.find("..."), std::string::npos);
}

TEST(AppMenu, EveryAcceleratorIsOneGtkUnderstands) {
  // In "Ctrl++" the first plus separates and the second is the key, so splitting at every plus
  // would lose the key. Letters come out in lower case, and Shift is written as a modifier of its
  // own.
  const std::pair<const char*, const char*> table[] = {
      {"Ctrl+,", "<Primary>comma"},
      {"Ctrl+R", "<Primary>r"},
      {"Ctrl+1", "<Primary>1"},
      {"Ctrl+Shift+Z", "<Primary><Shift>z"},
      {"F11", "F11"},
      {"CmdOrCtrl+K", "<Primary>k"},
      {"Ctrl++", "<Primary>plus"},
  };
  for (const auto& [text, gtk] : table) EXPECT_EQ(gtk_accelerator_name(text), gtk) << text;
  // A modifier without a key, an unknown modifier and an unknown key name each give no value
  // rather than a partial accelerator.
  for (const char* bad : {"", "Ctrl+", "Hyper+K", "Ctrl+NoSuchKey"}) {
    EXPECT_EQ(gtk_accelerator_name(bad), std::nullopt) << bad;
  }
  // Runs over the real bar too, so an accelerator added to the menu is covered without a row in
  // the table above.
  for (const auto& submenu : app_menu_bar().submenus) {
    for (const auto& entry : submenu.entries) {
      if (!entry.accelerator.empty()) {
        EXPECT_TRUE(gtk_accelerator_name(entry.accelerator)) << entry.accelerator;
      }
    }
  }
}

class MenuEvents : public ::testing::Test {
 protected:
  MenuEvents() { app_.desktop().add_window(kMainWindow, false); }

  std::vector<std::pair<std::string, Json>> events() const {
    std::vector<std::pair<std::string, Json>> out;
    for (const EmittedEvent& e : app_.events()) {
      // An EXPECT does not stop the loop, so the list returned is complete even when an event was
      // aimed at one window.
      EXPECT_EQ(e.window, "");  // to every window
      out.emplace_back(e.event, e.payload);
    }
    return out;
  }

  FakeAppHandle app_;
};

TEST_F(MenuEvents, EachItemSendsItsEventThenBringsMainForward) {
  // The navigation items share one event and differ in the payload, which is the id without
  // "nav_". It does not follow the label: the item shown as Bookings sends "collaboration".
  const std::tuple<const char*, const char*, Json> table[] = {
      {"preferences", "menu-preferences", nullptr},
      {"reload", "menu-reload", nullptr},
      {"command_palette", "menu-command-palette", nullptr},
      {"nav_selections", "menu-navigate", "selections"},
      {"nav_collaboration", "menu-navigate", "collaboration"},
      {"nav_clients", "menu-navigate", "clients"},
      {"nav_money", "menu-navigate", "money"},
      {"nav_album", "menu-navigate", "album"},
  };
  for (const auto& [id, event, payload] : table) {
    // A new application for each row keeps the event count at one and the call list free of
    // earlier rows.
    FakeAppHandle app;
    app.desktop().add_window(kMainWindow, false);
    handle_menu_event(app, id);
    ASSERT_EQ(app.events().size(), 1u) << id;
    EXPECT_EQ(app.events()[0].event, event);
    EXPECT_EQ(app.events()[0].payload, payload);
    EXPECT_EQ(app.desktop().calls(), (std::vector<std::string>{"show main", "focus main"}));
    EXPECT_EQ(app.desktop().window_visible(kMainWindow), true);
  }
}

TEST_F(MenuEvents, SignOutSendsBothEventsInOrder) {
  handle_menu_event(app_, "menu_sign_out");
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, Json>>{{"menu-sign-out", nullptr},
                                                                 {"tray-sign-out", nullptr}}));
  // Show and focus appear twice because each of the two events brings the main window forward.
  EXPECT_EQ(app_.desktop().calls(),
            (std::vector<std::string>{"show main", "focus main", "show main", "focus main"}));
}

TEST_F(MenuEvents, WithoutMainNothingHappens) {
  FakeAppHandle app;
  // Another window is open, so this shows that the handler looks for main itself and does not
  // settle for any window.
  app.desktop().add_window("album-editor");
  for (const char* id : {"preferences", "menu_sign_out", "nav_clients", "reload"}) {
    handle_menu_event(app, id);
  }
  EXPECT_TRUE(app.events().empty());
  EXPECT_TRUE(app.desktop().calls().empty());
}

TEST_F(MenuEvents, OtherMenusIdsAreIgnored) {
  // Ids must match exactly: a capital letter or a trailing space is enough to be ignored, and
  // "sign_out" is not "menu_sign_out".
  for (const char* id : {"open", "sign_out", "quit", "", "Preferences", "nav_clients "}) {
    handle_menu_event(app_, id);
  }
  EXPECT_TRUE(app_.events().empty());
  // The id "quit" must not end the application through this handler.
  EXPECT_EQ(app_.desktop().exit_status(), std::nullopt);
}

TEST_F(MenuEvents, SetupInstallsTheBarWithItsHandler) {
  ASSERT_TRUE(setup_app_menu(app_));
  EXPECT_EQ(app_.desktop().menu_bar().submenus.size(), 5u);
  // Calls the handler that the desktop stored, so the event arrives in app_ only if setup tied the
  // two together.
  app_.desktop().menu_handler()("nav_clients");
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, Json>>{{"menu-navigate", "clients"}}));
}

}  // namespace
}  // namespace nobra
