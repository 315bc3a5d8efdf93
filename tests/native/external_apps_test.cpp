/*
 * Checks how photo paths are handed to an external editor and how the result is put into words.
 * Most tests give EditorLauncher a FakeLauncher, which keeps each launch and replies from a queue,
 * so that paths, order and error texts can be compared without starting a program. Replies have to
 * be queued before the call that uses them. The DesktopLauncher fixture runs the real
 * desktop_launcher() against data folders of its own, and the last test calls the lookup of
 * desktop entries directly.
 */
#include "src/external_apps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "src/files/desktop_entries.h"
#include "support/temp_dir.h"

namespace nobra::external_apps {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Paths = std::vector<std::string>;
using testing::TempDir;

using child_process::Finished;

// Builds the outcome of a process that ended by itself. Tests that need one killed by a signal
// fill in a Finished by hand and leave `exited` alone.
Finished exited(int code, std::string out = {}, std::string err = {}) {
  Finished outcome;
  outcome.exited = true;
  outcome.exit_code = code;
  outcome.standard_output = std::move(out);
  outcome.standard_error = std::move(err);
  return outcome;
}

// Records every launch; answers from a queue, then with exit status 0.
class FakeLauncher {
 public:
  // `at` is taken when the launch arrives, so the gap between two launches can be measured.
  struct Launch {
    std::string app;
    Paths paths;
    Clock::time_point at;
  };

  // The returned function keeps `this`, so the fake has to outlive the EditorLauncher that uses
  // it. Declaring the fake first in a test gives that order, as locals are destroyed in reverse.
  Launcher launcher() {
    return [this](const std::string& app, const Paths& paths) -> Result<Finished> {
      std::lock_guard lock(mutex_);
      launches_.push_back({app, paths, Clock::now()});
      if (answers_.empty()) return exited(0);
      // Copied before the erase, which would leave a reference dangling. Taking from the front
      // hands answers out in the order they were queued.
      auto answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    };
  }
  // Takes no lock, unlike the other two methods, so call it before a launch can run on another
  // thread.
  void answer(Result<Finished> outcome) { answers_.push_back(std::move(outcome)); }
  // Returns a copy made under the lock, so the caller can index it without holding the mutex.
  std::vector<Launch> launches() const {
    std::lock_guard lock(mutex_);
    return launches_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Launch> launches_;
  std::vector<Result<Finished>> answers_;
};

TEST(ExternalApps, PathListAndSummary) {
  const std::pair<Paths, const char*> lists[] = {
      {{}, "[]"},
      {{"/a.jpg"}, R"(["/a.jpg"])"},
      {{"/a b/c.jpg", "/d.CR3"}, R"(["/a b/c.jpg", "/d.CR3"])"},
      {{"/say \"cheese\".jpg"}, R"(["/say \"cheese\".jpg"])"},
      {{"C:\\photos\\x.jpg"}, R"(["C:\\photos\\x.jpg"])"},
      {{"/line\nbreak\t\x01.jpg"}, R"(["/line\nbreak\t\u{1}.jpg"])"},
  };
  for (const auto& [paths, text] : lists) EXPECT_EQ(path_list(paths), text);

  // Both streams are trimmed: "  started\n" becomes "started", and a lone newline leaves nothing
  // after `stderr: `.
  EXPECT_EQ(launch_summary("Photoshop", {"/a.jpg"}, exited(0, "  started\n", "\n")),
            "open -a \"Photoshop\" [\"/a.jpg\"] -> exit Some(0)\nstdout: started\nstderr: ");
  // A signalled process has no exit code, so the summary reads `exit None` and the 9 does not
  // appear in it. The stray byte FF becomes EF BF BD, the UTF-8 form of U+FFFD, and the trailing
  // space is trimmed.
  Finished signalled;
  signalled.signal = 9;
  signalled.standard_error = "bad \xFF byte ";
  EXPECT_EQ(launch_summary("Capture One", {"/a.jpg", "/b.jpg"}, signalled),
            "open -a \"Capture One\" [\"/a.jpg\", \"/b.jpg\"] -> exit None\nstdout: \n"
            "stderr: bad \xEF\xBF\xBD byte");
}

// The empty list is refused before the launcher is reached. Lightroom gets a catalog here, which
// shows that a catalog without photos is not opened either.
TEST(ExternalApps, EmptyListOpensNothing) {
  FakeLauncher fake;
  EditorLauncher editors(fake.launcher());
  for (auto answer : {editors.open_paths_in_photoshop({}), editors.open_paths_in_capture_one({}),
                      editors.open_paths_in_lightroom({}, std::string("/c/Main.lrcat"))}) {
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), "No files to open");
  }
  EXPECT_TRUE(fake.launches().empty());
}

// Nothing is queued, so each launch ends with status 0 and empty streams. Lightroom without a
// catalog makes one launch instead of two, hence three in total.
TEST(ExternalApps, EachEditorByItsName) {
  FakeLauncher fake;
  EditorLauncher editors(fake.launcher());
  auto photoshop = editors.open_paths_in_photoshop({"/a.psd"});
  ASSERT_TRUE(photoshop);
  EXPECT_EQ(*photoshop, "open -a \"Photoshop\" [\"/a.psd\"] -> exit Some(0)\nstdout: \nstderr: ");
  ASSERT_TRUE(editors.open_paths_in_capture_one({"/b.iiq"}));
  ASSERT_TRUE(editors.open_paths_in_lightroom({"/c.dng"}, std::nullopt));
  auto launches = fake.launches();
  ASSERT_EQ(launches.size(), 3u);
  EXPECT_EQ(launches[0].app, "Photoshop");
  EXPECT_EQ(launches[1].app, "Capture One");
  EXPECT_EQ(launches[2].app, "Adobe Lightroom Classic");
  EXPECT_EQ(launches[2].paths, (Paths{"/c.dng"}));
}

// The two queued answers differ in their output, so the expected `photos` shows that the summary
// returned is that of the second launch. The launcher keeps its default delay, so this test really
// takes three seconds or more.
TEST(ExternalApps, CatalogFirstThenPhotosThreeSecondsLater) {
  FakeLauncher fake;
  EditorLauncher editors(fake.launcher());
  fake.answer(exited(0, "catalog"));
  fake.answer(exited(0, "photos"));
  auto answer = editors.open_paths_in_lightroom({"/p/1.dng", "/p/2.dng"}, "/c/Main.lrcat");
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer,
            "open -a \"Adobe Lightroom Classic\" [\"/p/1.dng\", \"/p/2.dng\"] -> exit Some(0)\n"
            "stdout: photos\nstderr: ");
  auto launches = fake.launches();
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[0].paths, (Paths{"/c/Main.lrcat"}));
  EXPECT_EQ(launches[1].paths, (Paths{"/p/1.dng", "/p/2.dng"}));
  // Only a lower bound is checked, since a busy machine may take longer. The steady clock does not
  // jump when the system time is changed.
  EXPECT_GE(launches[1].at - launches[0].at, std::chrono::seconds(3));
}

// A nonzero exit of the catalog launch ends the call: there is one launch, and the error joins the
// fixed hint with the summary of that launch.
TEST(ExternalApps, FailedCatalogLeavesThePhotos) {
  FakeLauncher fake;
  EditorLauncher editors(fake.launcher(), std::chrono::milliseconds(0));
  fake.answer(exited(1, "", "Unable to find application named 'Adobe Lightroom Classic'"));
  auto answer = editors.open_paths_in_lightroom({"/p/1.dng"}, "/c/Main.lrcat");
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(),
            "Adobe Lightroom Classic not found. Make sure it's installed in Applications.\n"
            "open -a \"Adobe Lightroom Classic\" [\"/c/Main.lrcat\"] -> exit Some(1)\nstdout: \n"
            "stderr: Unable to find application named 'Adobe Lightroom Classic'");
  EXPECT_EQ(fake.launches().size(), 1u);
}

// Two failures with different texts. An error from the launcher itself is wrapped as `Failed to
// launch`, while a process that started but did not succeed gives the not-found hint and its
// summary.
TEST(ExternalApps, LauncherFailures) {
  FakeLauncher fake;
  EditorLauncher editors(fake.launcher());
  fake.answer(make_error("No such file or directory (os error 2)"));
  auto unstartable = editors.open_paths_in_photoshop({"/a.psd"});
  ASSERT_FALSE(unstartable);
  EXPECT_EQ(unstartable.error(),
            "Failed to launch Photoshop: No such file or directory (os error 2)");

  Finished killed;
  killed.signal = 15;
  fake.answer(killed);
  auto signalled = editors.open_paths_in_capture_one({"/a.iiq"});
  ASSERT_FALSE(signalled);
  EXPECT_EQ(signalled.error(),
            "Capture One not found. Make sure it's installed in Applications.\n"
            "open -a \"Capture One\" [\"/a.iiq\"] -> exit None\nstdout: \nstderr: ");
}

// The desktop launcher end to end: a desktop entry in a private data folder, started by
// `gio launch`, receives the paths as separate arguments.
class DesktopLauncher : public ::testing::Test {
 protected:
  // Points both XDG variables into the temporary folder, so that entries installed on the machine
  // cannot be found in place of the test's own.
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      // The value is copied because later setenv calls may invalidate the pointer from getenv. An
      // unset variable is kept apart from an empty one, as TearDown has to unset it again.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("XDG_DATA_HOME", (dir_ / "home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir_ / "system").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
  }

  // An editor whose program writes each argument on its own line into `record`.
  void install_editor(const std::string& name, const fs::path& record) {
    fs::create_directories(dir_ / "home/applications");
    fs::path program = dir_ / "editor.sh";
    // The script writes to a `.tmp` file and renames it last. A rename within one folder is
    // atomic, so once `record` exists it is complete, which wait_for relies on. The path stands in
    // single quotes in the script and must not contain one.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                           << record.string() << ".tmp'\nmv '" << record.string() << ".tmp' '"
                           << record.string() << "'\n";
    ::chmod(program.c_str(), 0755);
    // The program path goes into `Exec` unquoted, so it must not contain spaces.
    std::ofstream(dir_ / "home/applications/test-editor.desktop")
        << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << program.string()
        << " %F\n";
  }

  // Polls, because the editor may still be running when the launcher returns. 100 rounds of 50 ms
  // limit the wait to about five seconds; if the file never appears the result is an empty string,
  // and the caller's comparison fails instead of hanging.
  static std::string wait_for(const fs::path& file) {
    for (int i = 0; i < 100 && !fs::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The entry is called `Adobe Photoshop 2024` but `Photoshop` is asked for, so part of the name has
// to be enough. The second path holds quotes, a semicolon and a tilde: had a shell parsed it, the
// record would not show it unchanged on one line.
TEST_F(DesktopLauncher, StartsTheEntryWithThePaths) {
  fs::path record = dir_ / "arguments.txt";
  install_editor("Adobe Photoshop 2024", record);
  Launcher launch = desktop_launcher();
  auto outcome = launch("Photoshop", {"/photos/a b.jpg", "/photos/say \"x\"; rm -rf ~.jpg"});
  ASSERT_TRUE(outcome) << outcome.error();
  EXPECT_TRUE(outcome->succeeded()) << outcome->standard_error;
  EXPECT_EQ(wait_for(record), "/photos/a b.jpg\n/photos/say \"x\"; rm -rf ~.jpg\n");
}

// No entry is installed, so no editor can start. The launcher still answers with an exit status of
// 1 and a message on standard error, and EditorLauncher turns that into its usual text.
TEST_F(DesktopLauncher, MissingEditorIsReportedAsTheLauncherWould) {
  EditorLauncher editors(desktop_launcher());
  auto answer = editors.open_paths_in_capture_one({"/a.iiq"});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error(),
            "Capture One not found. Make sure it's installed in Applications.\n"
            "open -a \"Capture One\" [\"/a.iiq\"] -> exit Some(1)\nstdout: \n"
            "stderr: Unable to find application named 'Capture One'");
}

TEST(DesktopEntries, FindsTheApplicationByName) {
  TempDir dir;
  // `file` may contain folders itself, so the parent of the whole path is created.
  auto entry = [&](const std::string& folder, const std::string& file, const std::string& body) {
    fs::create_directories((dir / folder / "applications" / file).parent_path());
    std::ofstream(dir / folder / "applications" / file) << body;
  };
  entry("home", "wine/Programs/Adobe Photoshop 2024.desktop",
        "[Desktop Entry]\nType=Application\nName=Adobe Photoshop 2024\nExec=x\n");
  // Contains `Photoshop`, but not as a whole word, so it must not match. The query `Photo` below
  // finds nothing for the same reason.
  entry("home", "photoshopper.desktop",
        "[Desktop Entry]\nType=Application\nName=Photoshopper\nExec=x\n");
  // Has the right name but is a link, so the search has to go on to c1.desktop in the second
  // folder.
  entry("home", "capture.desktop",
        "[Desktop Entry]\nName=Capture One\nType=Link\nURL=https://example.invalid\n");
  entry("home", "lr.desktop",
        "[Desktop Entry]\nType=Application\nName=Adobe Lightroom Classic\nHidden=true\n");
  entry("system", "lr.desktop",
        "[Desktop Entry]\nType=Application\nName=Adobe Lightroom Classic\nExec=x\n");
  // Spaces around the key and value do not count. Nor does the `Name` in the action group, or this
  // entry could answer for `Photoshop`.
  entry("system", "c1.desktop",
        "[Desktop Entry]\nType=Application\nName = Capture One \nExec=x\n"
        "[Desktop Action New]\nName=Photoshop\n");
  // Differs from the query only in case and still counts as the exact name, ahead of the partial
  // match in the earlier folder.
  entry("system", "ps.desktop", "[Desktop Entry]\nType=Application\nName=photoshop\nExec=x\n");
  std::vector<fs::path> dirs{dir / "home", dir / "system"};

  EXPECT_EQ(desktop_entries::find_application("Photoshop", dirs),
            dir / "system/applications/ps.desktop");  // exact name wins
  EXPECT_EQ(desktop_entries::find_application("Capture One", dirs),
            dir / "system/applications/c1.desktop");
  // The hidden user entry shadows the installed one of the same ID.
  EXPECT_EQ(desktop_entries::find_application("Adobe Lightroom Classic", dirs), std::nullopt);
  EXPECT_EQ(desktop_entries::find_application("Photoshop 2024", dirs),
            dir / "home/applications/wine/Programs/Adobe Photoshop 2024.desktop");
  EXPECT_EQ(desktop_entries::find_application("Photo", dirs), std::nullopt);
  // An empty name is contained in each entry's name, so it needs an answer of its own: no match.
  EXPECT_EQ(desktop_entries::find_application("", dirs), std::nullopt);
}

}  // namespace
}  // namespace nobra::external_apps
