/*
 * Checks that writing an exported file is all or nothing: the target ends up with the new bytes,
 * or stays as it was with an error naming the cause. The tests cover new folders, replaced files,
 * links, and targets that can't be written. After a write they also list the folder, since a
 * leftover temporary file would show up there.
 */
#include "src/export.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace nobra::file_export {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A path that can't be opened gives an empty vector as well, so an emptiness check alone doesn't
// prove that the file exists. The empty.bin check is followed by a folder listing for that reason.
std::vector<std::uint8_t> contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the written files themselves: no temporary file is left beside them.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so the names are sorted to compare with fixed lists. The order
  // is by byte, which puts "INV-0042.pdf" before "empty.bin".
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteBinaryFile, CreatesTheFolderAndReplacesAFileKeepingItsMode) {
  TempDir dir;
  const fs::path invoice = dir / "Invoices/2026/INV-0042.pdf";
  ASSERT_TRUE(write_binary_file(invoice.string(), {1, 2, 3}).ok());
  EXPECT_EQ(contents(invoice), (std::vector<std::uint8_t>{1, 2, 3}));

  ::chmod(invoice.c_str(), 0640);
  ASSERT_TRUE(write_binary_file(invoice.string(), {9}).ok());
  EXPECT_EQ(contents(invoice), (std::vector<std::uint8_t>{9}));
  struct stat info {};
  ASSERT_EQ(::stat(invoice.c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  ASSERT_TRUE(write_binary_file((dir / "Invoices/2026/empty.bin").string(), {}).ok());
  EXPECT_TRUE(contents(dir / "Invoices/2026/empty.bin").empty());
  EXPECT_EQ(names_in(dir / "Invoices/2026"),
            (std::vector<std::string>{"INV-0042.pdf", "empty.bin"}));
}

TEST(WriteBinaryFile, FailuresNameTheirCauseAndLeaveNothingBehind) {
  TempDir dir;
  std::ofstream(dir / "taken") << "a file where a folder would go";
  fs::create_directories(dir / "a-folder");
  const struct {
    fs::path target;
    const char* error;
  } cases[] = {
      {dir / "taken/receipt.pdf", "Failed to create folder: Not a directory (os error 20)"},
      {dir / "a-folder", "Failed to write file: Is a directory (os error 21)"},
  };
  for (const auto& c : cases) {
    Status written = write_binary_file(c.target.string(), {1});
    ASSERT_FALSE(written.ok()) << c.target;
    EXPECT_EQ(written.error(), c.error) << c.target;
  }
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"a-folder", "taken"}));
  EXPECT_TRUE(names_in(dir / "a-folder").empty());
}

// A link keeps pointing where the user had it point: the file it names gets the bytes.
TEST(WriteBinaryFile, WritesThroughALinkAndKeepsIt) {
  TempDir dir;
  fs::create_directories(dir / "real");
  std::ofstream(dir / "real/receipt.pdf") << "old";
  // This target is relative and resolves from the link's own folder, while the next one is
  // absolute and doesn't exist yet. Both must be followed to the file in "real"; a rename onto the
  // link itself would turn it into a regular file.
  fs::create_symlink("real/receipt.pdf", dir / "receipt.pdf");
  fs::create_symlink(dir / "real/new.pdf", dir / "dangling.pdf");

  ASSERT_TRUE(write_binary_file((dir / "receipt.pdf").string(), {7, 8}).ok());
  ASSERT_TRUE(write_binary_file((dir / "dangling.pdf").string(), {9}).ok());

  EXPECT_TRUE(fs::is_symlink(dir / "receipt.pdf"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.pdf"));
  EXPECT_EQ(contents(dir / "real/receipt.pdf"), (std::vector<std::uint8_t>{7, 8}));
  EXPECT_EQ(contents(dir / "real/new.pdf"), (std::vector<std::uint8_t>{9}));
  EXPECT_EQ(names_in(dir / "real"), (std::vector<std::string>{"new.pdf", "receipt.pdf"}));
}

// Makes a folder refuse new entries while its files stay writable: no write access for a
// normal user; for the superuser, who writes anywhere, the immutable flag. False when neither
// works here.
bool lock_folder(const fs::path& folder, bool lock) {
  if (::geteuid() != 0) return ::chmod(folder.c_str(), lock ? 0555 : 0755) == 0;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  // Reads the present flags first, so setting or clearing the immutable one leaves the others
  // alone. File systems without these flags refuse the call, and the result is then false.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = lock ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// Without room for a temporary file the write fails; the user's file is never emptied in place.
TEST(WriteBinaryFile, AFolderThatTakesNoNewFileLeavesTheFileAsItWas) {
  TempDir dir;
  fs::create_directories(dir / "locked");
  std::ofstream(dir / "locked/invoice.pdf") << "keep me";
  if (!lock_folder(dir / "locked", true)) GTEST_SKIP() << "cannot lock a folder here";
  Status written = write_binary_file((dir / "locked/invoice.pdf").string(), {1, 2});
  // Unlocks before the first assertion, because a failing ASSERT returns at once and the temporary
  // folder couldn't be removed while locked.
  lock_folder(dir / "locked", false);
  ASSERT_FALSE(written.ok());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. The
  // cause after it varies: a missing write permission and the immutable flag give different system
  // errors.
  EXPECT_EQ(written.error().rfind("Failed to write file: ", 0), 0u) << written.error();
  const std::string kept = "keep me";
  EXPECT_EQ(contents(dir / "locked/invoice.pdf"),
            std::vector<std::uint8_t>(kept.begin(), kept.end()));
}

}  // namespace
}  // namespace nobra::file_export
