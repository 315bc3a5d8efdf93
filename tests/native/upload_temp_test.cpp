/*
 * Checks the folder that holds temporary upload files: how it is created or refused, how ids stay
 * unique, what cleanup deletes and how a write treats an entry that already exists. The fixture
 * points TMPDIR into a folder of the test and puts the old value back afterwards. The functions
 * under test find their folder through that variable, so it has to be set before they are called,
 * and it is state shared by the whole process.
 */
#include "src/files/upload_temp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "src/upload.h"
#include "support/temp_dir.h"

namespace nobra::upload {
namespace {

namespace fs = std::filesystem;

// Points TMPDIR at a folder of the test for its duration.
class UploadTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    // Copied into a string at once, because the setenv below may invalidate the pointer from
    // getenv.
    if (old) saved_ = old;
    tmpdir_ = dir_.path() / "tmp";
    setenv("TMPDIR", tmpdir_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  fs::path folder() const { return tmpdir_ / "nobra_uploads"; }

  testing::TempDir dir_;
  fs::path tmpdir_;
  // Empty when TMPDIR was unset, so that TearDown unsets it again.
  std::optional<std::string> saved_;
};

TEST_F(UploadTempFolder, CreatedWithParentsAndAgainAfterRemoval) {
  Result<fs::path> created = upload_temp_dir();
  ASSERT_TRUE(created.ok()) << created.error();
  EXPECT_EQ(*created, folder());
  struct stat info {};
  ASSERT_EQ(::stat(folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The second call must create the folder anew, so a remembered earlier success is not enough.
  fs::remove_all(folder());
  EXPECT_TRUE(upload_temp_dir().ok());
  EXPECT_TRUE(fs::is_directory(folder()));
}

TEST_F(UploadTempFolder, PlantedLinkOrForeignFolderIsRefused) {
  fs::create_directories(dir_ / "elsewhere");
  fs::create_directories(tmpdir_);
  // The link leads to a real directory, so a check that follows links would accept it.
  fs::create_directory_symlink(dir_ / "elsewhere", folder());
  Result<fs::path> linked = upload_temp_dir();
  ASSERT_FALSE(linked.ok());
  EXPECT_NE(linked.error().find("not a folder"), std::string::npos) << linked.error();

  // Only root can hand a folder to another user.
  if (::geteuid() != 0) return;
  fs::remove(folder());
  fs::create_directories(folder());
  ASSERT_EQ(::chown(folder().c_str(), 65534, 65534), 0);
  Result<fs::path> foreign = upload_temp_dir();
  ASSERT_FALSE(foreign.ok());
  EXPECT_NE(foreign.error().find("another user"), std::string::npos) << foreign.error();
}

TEST_F(UploadTempFolder, PrivateFolderWithoutTmpdir) {
  unsetenv("TMPDIR");
  const fs::path expected =
      fs::path("/tmp") / ("nobra-" + std::to_string(::getuid())) / "nobra_uploads";
  EXPECT_EQ(upload_temp_dir_location(), expected);
  Result<fs::path> created = upload_temp_dir();
  ASSERT_TRUE(created.ok()) << created.error();
  struct stat info {};
  // lstat looks at the entry itself, so a link in place of the parent folder would fail the
  // directory check.
  ASSERT_EQ(::lstat(expected.parent_path().c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_EQ(info.st_uid, ::getuid());
}

TEST(DerivativeUid, NeverRepeatsAcrossThreads) {
  std::mutex mutex;
  std::set<std::string> seen;
  std::size_t total = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      // Each thread collects into its own vector and locks only to merge, so the calls to
      // derivative_uid really overlap.
      std::vector<std::string> mine;
      for (int i = 0; i < 20000; ++i) mine.push_back(derivative_uid());
      std::lock_guard lock(mutex);
      total += mine.size();
      seen.insert(mine.begin(), mine.end());
    });
  }
  for (std::thread& thread : threads) thread.join();
  // The set drops duplicates, so it reaches 8 * 20000 = 160000 entries only when no id came twice.
  EXPECT_EQ(seen.size(), total);

  // Whole milliseconds, then the nanoseconds of the same instant within its second.
  const std::string uid = derivative_uid();
  ASSERT_TRUE(std::all_of(uid.begin(), uid.end(), ::isdigit));
  const std::string millis = uid.substr(0, 13);  // 13 digits until the year 2286
  const std::uint64_t nanos = std::stoull(uid.substr(13));
  EXPECT_LT(nanos, 1'000'000'000u);
  // With millis 1700000000123 and nanos 123456789, both sides give 123.
  EXPECT_EQ(nanos / 1'000'000, std::stoull(millis) % 1000);
}

TEST_F(UploadTempFolder, CleanupRemovesOnlyRegularFilesInside) {
  ASSERT_TRUE(upload_temp_dir().ok());
  const auto touch = [](const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
  };
  touch(folder() / "a_1.jpg");
  touch(folder() / "b_2.jpg");
  touch(tmpdir_ / "nobra_uploads-other" / "c.jpg");  // shares the folder name as a prefix
  touch(tmpdir_ / "outside.jpg");
  fs::create_directories(folder() / "sub");
  fs::create_symlink(tmpdir_ / "outside.jpg", folder() / "link.jpg");

  // Two of the eight paths are deleted. The other six are passed over without turning the status
  // into an error.
  const Status status = cleanup_temp_files({
      (folder() / "a_1.jpg").string(),
      (folder() / "." / "b_2.jpg").string(),
      (tmpdir_ / "nobra_uploads-other" / "c.jpg").string(),
      (folder() / ".." / "outside.jpg").string(),
      (folder() / "link.jpg").string(),  // resolves outside
      (folder() / "sub").string(),
      folder().string(),
      (folder() / "missing.jpg").string(),
  });
  EXPECT_TRUE(status.ok());
  EXPECT_FALSE(fs::exists(folder() / "a_1.jpg"));
  EXPECT_FALSE(fs::exists(folder() / "b_2.jpg"));
  EXPECT_TRUE(fs::exists(tmpdir_ / "nobra_uploads-other" / "c.jpg"));
  EXPECT_TRUE(fs::exists(tmpdir_ / "outside.jpg"));
  EXPECT_TRUE(fs::is_symlink(folder() / "link.jpg"));
  EXPECT_TRUE(fs::is_directory(folder() / "sub"));
  EXPECT_TRUE(fs::is_directory(folder()));
  EXPECT_TRUE(cleanup_temp_files({}).ok());
  fs::remove_all(folder());
  EXPECT_TRUE(cleanup_temp_files({(folder() / "x.jpg").string()}).ok());
}

TEST_F(UploadTempFolder, WriteReplacesAndNeverFollowsALink) {
  ASSERT_TRUE(upload_temp_dir().ok());
  const fs::path target = folder() / "a.jpg";
  ASSERT_TRUE(write_temp_file(target, {1, 2, 3}).ok());
  ASSERT_TRUE(write_temp_file(target, {9}).ok());
  // One byte, not three: the shorter second write leaves nothing of the first behind.
  EXPECT_EQ(fs::file_size(target), 1u);
  std::ofstream(tmpdir_ / "victim") << "keep";
  fs::create_symlink(tmpdir_ / "victim", folder() / "planted.jpg");
  const Status written = write_temp_file(folder() / "planted.jpg", {1});
  EXPECT_FALSE(written.ok());
  // Still the four bytes of "keep". A write through the link would have left one.
  EXPECT_EQ(fs::file_size(tmpdir_ / "victim"), 4u);
}

}  // namespace
}  // namespace nobra::upload
