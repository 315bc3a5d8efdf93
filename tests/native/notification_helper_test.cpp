/*
 * Covers the desktop entry and icon that give notifications a sender, and the Notifier that
 * prepares them and posts. The free functions come first: helper_paths names the files,
 * write_helper writes them, and register_helper copies the entry into the user's applications
 * folder unless that would hide somebody else's. The fixture then runs a Notifier against a fake
 * application whose desktop records what was posted. Its tests show that preparation happens once
 * per Notifier, and that a failed preparation does not stop a notification.
 */
#include "src/notification_helper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "src/icons.h"
#include "support/fake_app_handle.h"
#include "support/temp_dir.h"

namespace nobra::notification_helper {
namespace {

namespace fs = std::filesystem;
using testing::FakeAppHandle;
using testing::TempDir;

// A file that cannot be opened reads as empty text, so a missing file shows up as a failed
// comparison.
std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// next line reads it.
void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(NotificationHelper, DesktopEntryText) {
  EXPECT_EQ(desktop_entry_text("/opt/nobra/nobra", "/d/notification-helper/com.nobra.desktop.png"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Nobra\n"
            "Exec=\"/opt/nobra/nobra\"\n"
            "Icon=/d/notification-helper/com.nobra.desktop.png\n"
            "Terminal=false\n"
            "NoDisplay=true\n"
            "X-Nobra-Notification-Helper=true\n");
  // Quotes, dollars, percent signs and backslashes in the program's path stay literal.
  std::string text = desktop_entry_text("/opt/My \"Apps\"/$50%/no\\bra", "/i\\con.png");
  // Two layers of escaping apply to Exec. A quote first becomes \" for the quoted argument, then
  // its backslash is doubled for the desktop file's string, giving \\". One backslash becomes four
  // in the same way, and a percent sign is doubled because a single one would start a field code.
  EXPECT_NE(text.find("Exec=\"/opt/My \\\\\"Apps\\\\\"/\\\\$50%%/no\\\\\\\\bra\"\n"),
            std::string::npos)
      << text;
  // Icon is a plain string with no argument quoting, so it gets one layer only: one backslash
  // becomes two.
  EXPECT_NE(text.find("Icon=/i\\\\con.png\n"), std::string::npos) << text;
}

TEST(NotificationHelper, WritesEntryAndIconAfresh) {
  TempDir dir;
  HelperPaths paths = helper_paths(dir.path() / "com.nobra.desktop", "com.nobra.desktop");
  EXPECT_EQ(paths.folder, dir.path() / "com.nobra.desktop" / "notification-helper");
  EXPECT_EQ(paths.desktop_entry.filename(), "com.nobra.desktop.desktop");
  EXPECT_EQ(paths.icon.filename(), "com.nobra.desktop.png");

  ASSERT_TRUE(write_helper(paths, "/usr/bin/nobra"));
  // Both files are spoiled between the two calls, so a write_helper that kept files it found would
  // fail here.
  write(paths.desktop_entry, "stale");
  write(paths.icon, "stale");
  ASSERT_TRUE(write_helper(paths, "/usr/bin/nobra"));
  EXPECT_EQ(read(paths.desktop_entry), desktop_entry_text("/usr/bin/nobra", paths.icon));
  auto icon = icons::app_icon_png();
  EXPECT_EQ(read(paths.icon), std::string(icon.begin(), icon.end()));
}

TEST(NotificationHelper, RegistersWithoutShadowingOtherEntries) {
  struct Case {
    const char* name;
    std::optional<std::string> user_entry;  // already in the user's applications folder
    bool system_entry;                      // an installed package's entry
    bool registered;
  };
  // The marker line decides who owns an entry in the user's folder: with it the entry may be
  // replaced, without it the text must stay as it was. An entry from an installed package blocks
  // registration even when the user's folder has none.
  const Case cases[] = {
      {"fresh", std::nullopt, false, true},
      {"ours, stale", std::string("[Desktop Entry]\nName=Old\n") + kMarker + "\n", false, true},
      {"someone else's", std::string("[Desktop Entry]\nName=Nobra\nExec=x\n"), false, false},
      {"installed package", std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    HelperPaths paths = helper_paths(dir / "data/com.nobra.desktop", "com.nobra.desktop");
    ASSERT_TRUE(write_helper(paths, "/usr/bin/nobra"));
    fs::path target = dir / "data/applications/com.nobra.desktop.desktop";
    if (c.user_entry) write(target, *c.user_entry);
    // The package's entry sits under the second of the two data folders passed below, so a search
    // that stopped after the first would miss it.
    if (c.system_entry) write(dir / "usr/share/applications/com.nobra.desktop.desktop", "x");
    register_helper(paths, "com.nobra.desktop", dir / "data/applications",
                    {dir / "usr/local/share", dir / "usr/share"});
    if (c.registered) {
      EXPECT_EQ(read(target), read(paths.desktop_entry)) << c.name;
    } else {
      // When nothing may be registered, the target must still hold the user's text, or still be
      // absent, which both sides of the comparison turn into empty text.
      EXPECT_EQ(fs::exists(target) ? read(target) : std::string(), c.user_entry.value_or(""))
          << c.name;
    }
  }
}

class Notifications : public ::testing::Test {
 protected:
  Notifications() : app_(dir_.path()) { app_.desktop().answer_notifications_with({}); }

  // Must stay declared before app_: members are built in this order, and app_ takes its path from
  // dir_.
  TempDir dir_;
  FakeAppHandle app_;
  Notifier notifier_;
};

TEST_F(Notifications, PreparedOnceThenRemembered) {
  ASSERT_TRUE(notifier_.ensure_attribution(app_));
  HelperPaths paths = helper_paths(app_.app_data_dir(), "com.nobra.desktop");
  EXPECT_TRUE(fs::exists(paths.desktop_entry));
  EXPECT_TRUE(
      fs::exists(app_.app_data_dir().parent_path() / "applications" / "com.nobra.desktop.desktop"));
  // Deleting the folder makes a second preparation visible, since that would create it again.
  fs::remove_all(paths.folder);
  EXPECT_TRUE(notifier_.ensure_attribution(app_));
  ASSERT_TRUE(notifier_.show(app_, "Payment received", std::string("Invoice 12")));
  EXPECT_FALSE(fs::exists(paths.folder));  // not prepared again
}

TEST_F(Notifications, CarriesTitleBodyAndTheApplicationAsSender) {
  ASSERT_TRUE(notifier_.show(app_, "New booking", std::string("Ana & Tom, 12 June")));
  ASSERT_TRUE(notifier_.show(app_, "Title only", std::string("")));
  ASSERT_TRUE(notifier_.show(app_, "No body", std::nullopt));
  auto posted = app_.desktop().notifications();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0].title, "New booking");
  EXPECT_EQ(posted[0].body, "Ana & Tom, 12 June");
  // The second notification was given an empty body and is posted with none, just like the third.
  EXPECT_EQ(posted[1].body, std::nullopt);
  EXPECT_EQ(posted[2].body, std::nullopt);
  for (const auto& n : posted) {
    EXPECT_EQ(n.app_name, "Nobra");
    EXPECT_EQ(n.desktop_entry, "com.nobra.desktop");
    EXPECT_EQ(n.icon_path, helper_paths(app_.app_data_dir(), "com.nobra.desktop").icon);
  }
}

TEST_F(Notifications, UnwritableDataFolderStillPosts) {
  // A regular file takes the place of a folder, so creating anything below it fails with ENOTDIR,
  // error 20. Unlike removed permissions, this also fails for root.
  write(dir_ / "blocked", "a file where the data folder's parent should be");
  FakeAppHandle app(dir_ / "blocked");
  app.desktop().answer_notifications_with({});
  Status prepared = notifier_.ensure_attribution(app);
  ASSERT_FALSE(prepared);
  EXPECT_NE(prepared.error().find("Not a directory (os error 20)"), std::string::npos)
      << prepared.error();
  // Posting twice shows that the remembered failure does not block later notifications either.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(notifier_.show(app, "Still here", std::nullopt));
  auto posted = app.desktop().notifications();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].icon_path, "");  // the entry's icon, when one exists
  // The first outcome is kept with its text, so asking again returns the same error.
  EXPECT_EQ(notifier_.ensure_attribution(app).error(), prepared.error());
}

TEST_F(Notifications, PostingFailureIsTheServicesText) {
  const std::string failure =
      "GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown: The name "
      "org.freedesktop.Notifications was not provided by any .service files";
  app_.desktop().answer_notifications_with(make_error(failure));
  Status posted = notifier_.show(app_, "x", std::nullopt);
  ASSERT_FALSE(posted);
  // The service's message must arrive unchanged, with nothing put in front of it.
  EXPECT_EQ(posted.error(), failure);
}

}  // namespace
}  // namespace nobra::notification_helper
