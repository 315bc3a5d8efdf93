/*
 * Checks that a file is replaced as a whole and that the temporary file behind it does not stay,
 * whether the replace works or fails. The tests compare complete folder listings, so a stray name
 * makes them fail. The last test looks at the temporary files themselves, which have to be open,
 * empty and distinct.
 */
#include "src/files/file_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "src/files/leftovers.h"
#include "support/folder_contents.h"
#include "support/temp_dir.h"

namespace nobra::file_io {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using testing::names_in;
using testing::read_file;

TEST(WriteReplacing, ReplacesTheFileWholeAndLeavesNothingBeside) {
  testing::TempDir dir;
  std::ofstream(dir / "cover.jpg") << "old cover";
  ASSERT_TRUE(write_replacing(dir / "cover.jpg", "new cover").ok());
  ASSERT_TRUE(write_replacing(dir / "track.mp3", "track").ok());
  EXPECT_EQ(read_file(dir / "cover.jpg"), "new cover");
  EXPECT_EQ(read_file(dir / "track.mp3"), "track");
  EXPECT_THAT(names_in(dir.path()), ElementsAre("cover.jpg", "track.mp3"));
}

// A replace that fails once its temporary file exists (the rename refused) removes that file
// as well as one that fails before.
TEST(WriteReplacing, AFailedReplaceLeavesNoTemporaryFile) {
  testing::TempDir dir;
  fs::create_directories(dir / "empty-folder");
  fs::create_directories(dir / "full-folder/inside");
  // A file cannot be renamed onto a folder, so the first two targets fail at the rename.
  // `missing/file` has no parent folder, so there the temporary file cannot even be created.
  for (const auto& target : {dir / "empty-folder", dir / "full-folder", dir / "missing/file"}) {
    EXPECT_FALSE(write_replacing(target, "bytes").ok()) << target;
  }
  EXPECT_THAT(names_in(dir.path()), ElementsAre("empty-folder", "full-folder"));
  // The listing above does not go down into folders, so the targets are looked at from inside as
  // well.
  EXPECT_TRUE(names_in(dir / "empty-folder").empty());
  EXPECT_THAT(names_in(dir / "full-folder"), ElementsAre("inside"));
}

// The temporary file comes open, named as the start-up clean-up recognises it.
TEST(CreateUniqueSibling, GivesAnOpenFileBesideTheDestination) {
  testing::TempDir dir;
  auto first = create_unique_sibling(dir / "a.mp3");
  // Same destination while the first file still exists, so the name has to differ.
  auto second = create_unique_sibling(dir / "a.mp3");
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  EXPECT_NE(first->path, second->path);
  for (const auto* sibling : {&*first, &*second}) {
    EXPECT_EQ(sibling->path.parent_path(), dir.path());
    EXPECT_TRUE(leftovers::is_unique_sibling(sibling->path.filename().native()));
    ASSERT_TRUE(sibling->file.valid());
    struct stat info {};
    ASSERT_EQ(::fstat(sibling->file.get(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
  }
}

}  // namespace
}  // namespace nobra::file_io
