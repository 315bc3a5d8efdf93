/*
 * Checks the folder, files and catalog dialogs against a fake desktop. A dialog call blocks until
 * its panel is answered, so a test runs it through std::async, takes the panel with next_panel(),
 * answers through `done` and only then reads the future; reading it first would wait forever. The
 * folder and files dialogs share one slot, visible through panel_open(), and are refused while it
 * is taken.
 */
#include "src/file_dialogs.h"

#include <gtest/gtest.h>

#include <future>

#include "support/fake_app_handle.h"

namespace nobra::file_dialogs {
namespace {

using testing::FakeAppHandle;
using testing::FakeDesktop;
using Folder = Result<std::optional<std::string>>;

// Each test leaves the slot free: a command that was started is always answered or dropped.
class FileDialogs : public ::testing::Test {
 protected:
  // The slot outlives the fixture, so one left taken here would make later tests in the same
  // process fail.
  void TearDown() override { EXPECT_FALSE(panel_open()); }

  // The label is copied into the lambda because the parameter is gone once this method returns,
  // while the call may still be running.
  std::future<Folder> folder_async(std::optional<std::string> label = std::nullopt) {
    return std::async(std::launch::async,
                      [this, label] { return open_folder_dialog(app_, label); });
  }

  FakeAppHandle app_;
};

TEST_F(FileDialogs, SecondPanelFailsWhileOneIsOpenAndSucceedsAfterward) {
  auto first = folder_async();
  auto panel = app_.desktop().next_panel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel_open());

  // Called on the test's own thread, since a refusal comes back at once. A call that waited for a
  // panel here would hang the test.
  Folder second = open_folder_dialog(app_, std::nullopt);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error(), "A file/folder dialog is already open");
  auto files = open_files_dialog(app_, {true, {}});
  ASSERT_FALSE(files);
  EXPECT_EQ(files.error(), "A file/folder dialog is already open");
  // No second panel, and the open one is not disturbed.
  EXPECT_FALSE(app_.desktop().next_panel(std::chrono::milliseconds(100)));

  // The optional tells a choice from a cancel: a list holds the chosen paths, an empty optional
  // means that the user closed the panel.
  panel->done(std::optional<std::vector<std::string>>({"/photos/2024"}));
  Folder chosen = first.get();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen.value(), "/photos/2024");

  auto again = folder_async();
  auto next = app_.desktop().next_panel();
  ASSERT_TRUE(next);
  next->done(std::optional<std::vector<std::string>>());
  // A cancel counts as success with a null value, so this also shows that the slot was free for a
  // new panel.
  EXPECT_TRUE(again.get());
}

// Three ways for a panel to end without a choice. Only the cancel is a success; a panel failure
// gives a fixed text in place of `no chooser`, and a dropped callback has an error of its own.
TEST_F(FileDialogs, CancelErrorOrDroppedAnswerFreesTheSlot) {
  struct Case {
    const char* name;
    // Takes the panel by non-const reference because the dropped case clears `done`, which
    // destroys the callback without calling it.
    std::function<void(FakeDesktop::OpenedPanel&)> answer;
    std::optional<std::string> error;  // none: answered null
  };
  const Case cases[] = {
      {"cancel", [](auto& p) { p.done(std::optional<std::vector<std::string>>()); }, {}},
      {"panel failure", [](auto& p) { p.done(make_error("no chooser")); },
       "Native folder picker failed to open"},
      {"dropped", [](auto& p) { p.done = nullptr; }, "main thread dropped without sending"},
  };
  for (const auto& c : cases) {
    auto pending = folder_async();
    auto panel = app_.desktop().next_panel();
    ASSERT_TRUE(panel) << c.name;
    c.answer(*panel);
    Folder answer = pending.get();
    if (c.error) {
      ASSERT_FALSE(answer) << c.name;
      EXPECT_EQ(answer.error(), *c.error) << c.name;
    } else {
      ASSERT_TRUE(answer) << c.name;
      EXPECT_EQ(answer.value(), std::nullopt) << c.name;
    }
    // Checked in each round, since a slot still taken would make the next case fail for the wrong
    // reason.
    EXPECT_FALSE(panel_open()) << c.name;
  }
}

TEST_F(FileDialogs, FilesPanelTakesTheOptionsAndAnswersAnArray) {
  app_.desktop().add_window("main");
  app_.desktop().add_window("album-editor");
  OpenFilesDialogOptions options{false, {{"Images", {"jpg", "png"}}, {"Video", {"mp4"}}}};
  // The lambda refers to `options`, which is declared before `pending` and so destroyed after it.
  // The destructor of a std::async future waits for its task, so the reference holds even when an
  // ASSERT returns early.
  auto pending = std::async(std::launch::async, [&] { return open_files_dialog(app_, options); });
  auto panel = app_.desktop().next_panel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->panel.kind, FilePanel::Kind::kOpenFiles);
  EXPECT_FALSE(panel->panel.multiple);
  ASSERT_EQ(panel->panel.filters.size(), 2u);
  EXPECT_EQ(panel->panel.filters[0].name, "Images");
  EXPECT_EQ(panel->panel.filters[0].extensions, (std::vector<std::string>{"jpg", "png"}));
  EXPECT_EQ(panel->panel.filters[1].name, "Video");
  EXPECT_EQ(panel->panel.parent, "main");  // never the album editor
  // A path that is not UTF-8 comes back with a replacement character.
  panel->done(std::optional<std::vector<std::string>>({"/photos/caf\xE9.jpg"}));
  auto answer = pending.get();
  ASSERT_TRUE(answer);
  // E9 opens a three-byte sequence in UTF-8, but the `.` after it cannot continue one, so that
  // single byte is replaced and `.jpg` stays.
  EXPECT_EQ(answer.value(), (std::vector<std::string>{"/photos/caf\xEF\xBF\xBD.jpg"}));
}

TEST_F(FileDialogs, FilesPanelFailureHasItsOwnText) {
  auto pending = std::async(std::launch::async, [&] {
    return open_files_dialog(app_, {true, {}});
  });
  auto panel = app_.desktop().next_panel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->panel.parent, std::nullopt);  // no main window: no parent
  panel->done(make_error("no chooser"));
  auto answer = pending.get();
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "Native file picker failed to open");
}

// A label that names an open window decides the parent. Otherwise `album-editor` is taken if open,
// then `main`, and failing both there is no parent. So `nowhere` with `main` and `album-editor`
// open gives `album-editor`, and a lone `cover-editor` is not picked when no label asks for it.
TEST_F(FileDialogs, FolderAndCatalogParents) {
  struct Case {
    std::vector<std::string> windows;
    std::optional<std::string> label;
    std::optional<std::string> parent;
  };
  const Case cases[] = {
      {{"main", "album-editor", "cover-editor"}, "cover-editor", "cover-editor"},
      {{"main", "album-editor"}, std::nullopt, "album-editor"},
      {{"main", "album-editor"}, "main", "main"},
      {{"main", "album-editor"}, "nowhere", "album-editor"},
      {{"main"}, "nowhere", "main"},
      {{"cover-editor"}, std::nullopt, std::nullopt},
  };
  for (bool catalog : {false, true}) {
    for (const auto& c : cases) {
      // A new app for each row, so that windows of one row do not count in the next.
      FakeAppHandle app;
      for (const auto& w : c.windows) app.desktop().add_window(w);
      auto pending = std::async(std::launch::async, [&] {
        return catalog ? open_lrcat_file_dialog(app, c.label) : open_folder_dialog(app, c.label);
      });
      auto panel = app.desktop().next_panel();
      ASSERT_TRUE(panel);
      EXPECT_EQ(panel->panel.parent, c.parent) << c.label.value_or("(none)");
      if (catalog) {
        EXPECT_EQ(panel->panel.kind, FilePanel::Kind::kOpenFiles);
        EXPECT_FALSE(panel->panel.multiple);
        ASSERT_EQ(panel->panel.filters.size(), 1u);
        EXPECT_EQ(panel->panel.filters[0].name, "Lightroom catalog");
        EXPECT_EQ(panel->panel.filters[0].extensions, (std::vector<std::string>{"lrcat"}));
      } else {
        EXPECT_EQ(panel->panel.kind, FilePanel::Kind::kChooseFolder);
      }
      // The panel answers with a list for both dialogs, and each returns its one element as a
      // plain string. The folder dialog passes on `/a/Main.lrcat` too.
      panel->done(std::optional<std::vector<std::string>>({"/a/Main.lrcat"}));
      auto answer = pending.get();
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer.value(), "/a/Main.lrcat");
    }
  }
}

// The catalog dialog returns a single path like the folder dialog, but fails with the text of the
// files dialog.
TEST_F(FileDialogs, CatalogFailureText) {
  auto pending =
      std::async(std::launch::async, [&] { return open_lrcat_file_dialog(app_, std::nullopt); });
  auto panel = app_.desktop().next_panel();
  ASSERT_TRUE(panel);
  panel->done(make_error("no chooser"));
  auto answer = pending.get();
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(), "Native file picker failed to open");
}

}  // namespace
}  // namespace nobra::file_dialogs
