#include "src/crash_leftovers.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "src/files/leftovers.h"
#include "support/fake_app_handle.h"
#include "support/folder_contents.h"
#include "support/temp_dir.h"

namespace nobra {
namespace {

namespace fs = std::filesystem;
using testing::names_in;
using ::testing::UnorderedElementsAre;

// Another process that creates a file and holds it open, as a running instance holds the spool
// of a save or the temporary file of a conversion, until it is killed with SIGKILL.
class Writer {
 public:
  explicit Writer(const fs::path& path) {
    int ready[2];
    if (::pipe(ready) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls between fork and _exit.
      const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
      const char state = fd >= 0 ? 'y' : 'n';
      (void)::write(ready[1], &state, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char state = 'n';
    (void)::read(ready[0], &state, 1);
    ::close(ready[0]);
    if (state != 'y') std::abort();
  }
  ~Writer() { kill(); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TEST(LeftoverNames, TellTemporaryFilesFromTheUsersOwn) {
  const struct {
    const char* name;
    bool spool;
    bool sibling;
  } cases[] = {
      {"transfer-0123456789abcdef01234567.part", true, false},
      {"transfer-.part", false, false},
      {"transfer-notes.part", false, false},
      {"transfer-0123ABCD.part", false, false},
      {"photo.jpg.part", false, false},
      {"0f1e2d3c4b5a6978.mp3.tmp-aZ09_x", false, true},
      {"0f1e2d3c4b5a6978.jpg.tmp-123456", false, true},
      {"notes.tmp-1", false, false},
      {".tmp-123456", false, false},
      {"0f1e2d3c4b5a6978.mp3", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(leftovers::is_transfer_spool(c.name), c.spool) << c.name;
    EXPECT_EQ(leftovers::is_unique_sibling(c.name), c.sibling) << c.name;
  }
}

// What a killed instance left goes at the next start; what a running instance is still writing
// stays, and so does everything that is not a temporary file.
TEST(CrashLeftovers, TheNextStartRemovesWhatKilledRunsLeftAndKeepsLiveFiles) {
  testing::TempDir dir;
  testing::FakeAppHandle app(dir.path());
  const auto folders = crash_leftovers::folders_of(app, dir / "spools");
  ASSERT_EQ(folders.caches.size(), 2u);
  const fs::path spools = folders.spools;
  const fs::path music = folders.caches[0];
  const fs::path album = folders.caches[1];
  for (const auto& folder : {spools, music, album}) fs::create_directories(folder);

  // Killed in the middle of a large save and of an audio conversion.
  for (const auto& path : {spools / "transfer-00000000000000000000000a.part",
                           music / "0f1e2d3c4b5a6978.mp3.tmp-Kx81aQ"}) {
    Writer killed(path);
    killed.kill();
  }
  // Left by a run that ended some other way, held by nobody.
  write_file(album / "1111111111111111.jpg.tmp-Zz0000", "half an image");
  // Still being written by another running instance.
  const Writer saving(spools / "transfer-00000000000000000000000b.part");
  const Writer converting(music / "aaaaaaaaaaaaaaaa.mp3.tmp-Live01");
  // Files that are no temporary file of this app.
  write_file(spools / "transfer-notes.part", "the user's own");
  write_file(spools / "1733000000000.jpg", "an upload derivative");
  write_file(music / "0f1e2d3c4b5a6978.mp3", "a finished conversion");
  write_file(album / "1111111111111111.jpg", "a cached image");

  crash_leftovers::remove(folders);

  EXPECT_THAT(names_in(spools), UnorderedElementsAre("transfer-00000000000000000000000b.part",
                                                     "transfer-notes.part", "1733000000000.jpg"));
  EXPECT_THAT(names_in(music),
              UnorderedElementsAre("aaaaaaaaaaaaaaaa.mp3.tmp-Live01", "0f1e2d3c4b5a6978.mp3"));
  EXPECT_THAT(names_in(album), UnorderedElementsAre("1111111111111111.jpg"));
}

// Folders that were never made (a first start) and a link in place of a leftover are no error.
TEST(CrashLeftovers, MissingFoldersAndLinksAreLeftAlone) {
  testing::TempDir dir;
  write_file(dir / "target", "kept");
  fs::create_symlink(dir / "target", dir / "transfer-0a.part");
  EXPECT_TRUE(leftovers::remove_unopened(dir / "missing", leftovers::is_transfer_spool).empty());
  EXPECT_TRUE(leftovers::remove_unopened(dir.path(), leftovers::is_transfer_spool).empty());
  EXPECT_TRUE(fs::is_symlink(dir / "transfer-0a.part"));
}

}  // namespace
}  // namespace nobra
