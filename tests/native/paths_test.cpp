/*
 * Builds small folder trees and checks which files an upload would collect from them, in what
 * order and with what sizes. collect_upload_paths takes files and folders mixed, walks the
 * folders, keeps media files by name and sorts the whole result. Paths that are missing or
 * unreadable are left out without failing the call. The last two tests cover the single-file
 * queries and the rule for a path's last component.
 */
#include "src/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace nobra::paths {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, std::size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// The check is an EXPECT because ASSERT macros return without a value and so cannot be used in a
// function that returns one.
std::vector<std::string> collected_paths(const std::vector<std::string>& given) {
  Result<std::vector<CollectedFile>> files = collect_upload_paths(given);
  EXPECT_TRUE(files.ok());
  std::vector<std::string> paths;
  for (const CollectedFile& file : *files) paths.push_back(file.path);
  return paths;
}

TEST(CollectUploadPaths, DroppedFolder) {
  testing::TempDir dir;
  const std::string a = (dir / "a").string();
  write_file(dir / "a/IMG_1.CR2", 10);
  write_file(dir / "a/.hidden.jpg", 1);
  write_file(dir / "a/notes.txt", 1);
  write_file(dir / "a/sub/clip.MOV", 30);
  write_file(dir / "a/.cache/x.jpg", 5);

  Result<std::vector<CollectedFile>> files = collect_upload_paths({a, (dir / "missing").string()});
  ASSERT_TRUE(files.ok());
  // Three of five files remain: the text file is no media, and .hidden.jpg is dropped for its
  // leading dot. The dot rule is for files alone, as .cache is still walked. The missing second
  // path adds nothing and causes no error.
  ASSERT_EQ(files->size(), 3u);
  EXPECT_EQ(nlohmann::json((*files)[0]),
            (nlohmann::json{{"name", "x.jpg"}, {"path", a + "/.cache/x.jpg"}, {"size", 5}}));
  EXPECT_EQ((*files)[1].path, a + "/IMG_1.CR2");
  EXPECT_EQ((*files)[1].name, "IMG_1.CR2");
  EXPECT_EQ((*files)[1].size, 10u);
  EXPECT_EQ((*files)[2].path, a + "/sub/clip.MOV");
  EXPECT_EQ((*files)[2].size, 30u);

  // A trailing slash on the folder is kept, with no second one added.
  EXPECT_EQ(collected_paths({a + "/"}).front(), a + "/.cache/x.jpg");
  EXPECT_TRUE(collected_paths({}).empty());
}

TEST(CollectUploadPaths, MediaFileRule) {
  testing::TempDir dir;
  // A name needs a stem and a known extension, in any case. ".jpg" has only a stem, "photo." has
  // an empty extension, and just the last part of "archive.tar.jpg" counts.
  const std::pair<const char*, bool> names[] = {
      {"jpg", false},         {".jpg", false},           {"photo.", false},
      {"photo.JpEg", true},   {"archive.tar.jpg", true}, {"a.tiff", true},
      {"a.3FR", true},        {"a.webm", true},          {"a.jp", false},
      {"a.jpegs", false},     {"a.txt", false},          {"a.j\xC3\xA9g", false},
      {"._IMG_1.jpg", false}, {".DS_Store", false},
  };
  for (const auto& [name, accepted] : names) {
    write_file(dir / name, 1);
    // Each file is passed directly, so the name rule holds for single files as well as for those
    // found in a walk; a refused one gives an empty list, not an error.
    EXPECT_EQ(collected_paths({(dir / name).string()}).size(), accepted ? 1u : 0u) << name;
  }
  const char* extensions[] = {
      "jpg", "png", "gif", "tif",  "psd",  "bmp",  "cr2",  "cr3",  "crw",  "nef", "nrw", "arw",
      "srf", "sr2", "raf", "orf",  "raw",  "rw2",  "rwl",  "pef",  "ptx",  "srw", "dng", "3fr",
      "fff", "iiq", "dcr", "kdc",  "mrw",  "x3f",  "erf",  "mef",  "mos",  "bay", "rwz", "mp4",
      "mov", "avi", "mkv", "jpeg", "webp", "avif", "heic", "heif", "tiff", "webm"};
  for (const char* extension : extensions) EXPECT_TRUE(is_accepted_extension(extension));
  EXPECT_FALSE(is_accepted_extension(""));
  // This is "JPÉG": an accented letter is not taken for its plain form.
  EXPECT_FALSE(is_accepted_extension("JP\xC3\x89G"));
}

TEST(CollectUploadPaths, ByteOrderAndDuplicates) {
  testing::TempDir dir;
  for (const char* name : {"shoot/1.jpg", "shoot a/1.jpg", "shoot-b/1.jpg", "x/B.jpg", "x/a.jpg",
                           "x/IMG_10.jpg", "x/IMG_9.jpg"}) {
    write_file(dir / name, 1);
  }
  const std::string root = dir.path().string();
  // Whole paths are compared byte by byte, whatever order they were given in. Space (0x20) sorts
  // before "-" (0x2D) and that before "/" (0x2F), so "shoot a/" and "shoot-b/" precede "shoot/".
  // Capitals come before small letters, and IMG_10 before IMG_9 because "1" is less than "9".
  EXPECT_EQ(
      collected_paths({root + "/x", root + "/shoot", root + "/shoot-b", root + "/shoot a"}),
      (std::vector<std::string>{root + "/shoot a/1.jpg", root + "/shoot-b/1.jpg",
                                root + "/shoot/1.jpg", root + "/x/B.jpg", root + "/x/IMG_10.jpg",
                                root + "/x/IMG_9.jpg", root + "/x/a.jpg"}));
  // A folder and one of its files together: the file twice, side by side.
  EXPECT_EQ(
      collected_paths({root + "/x/a.jpg", root + "/shoot", root + "/x/a.jpg"}),
      (std::vector<std::string>{root + "/shoot/1.jpg", root + "/x/a.jpg", root + "/x/a.jpg"}));
}

TEST(CollectUploadPaths, LinksBelowTheGivenPathAreNotFollowed) {
  testing::TempDir dir;
  write_file(dir / "outside/photo.jpg", 42);
  write_file(dir / "outside/deep/other.jpg", 1);
  fs::create_directories(dir / "a");
  fs::create_symlink(dir / "outside/photo.jpg", dir / "a/link.jpg");
  fs::create_directory_symlink(dir / "outside", dir / "a/linked-folder");
  fs::create_directory_symlink(dir / "outside", dir / "given-link");
  const std::string root = dir.path().string();

  // The folder holds just two links, one to a file and one to a folder, and the walk passes over
  // both.
  EXPECT_TRUE(collected_paths({root + "/a"}).empty());
  Result<std::vector<CollectedFile>> direct = collect_upload_paths({root + "/a/link.jpg"});
  ASSERT_EQ(direct->size(), 1u);
  // A link given directly is followed, and the size is that of its target, 42 bytes.
  EXPECT_EQ((*direct)[0].size, 42u);
  // A given link to a folder is walked too, but the results keep the path as the user gave it
  // instead of the resolved one.
  EXPECT_EQ(collected_paths({root + "/given-link"}),
            (std::vector<std::string>{root + "/given-link/deep/other.jpg",
                                      root + "/given-link/photo.jpg"}));
  // Pipes given directly or met in a walk are not media.
  ASSERT_EQ(mkfifo((dir / "a/pipe.jpg").c_str(), 0600), 0);
  EXPECT_TRUE(collected_paths({root + "/a/pipe.jpg", root + "/a"}).empty());
}

TEST(CollectUploadPaths, InvalidUtf8) {
  testing::TempDir dir;
  write_file(dir / "f\xFFolder/ok.jpg", 3);
  write_file(dir / "bad\xFF.jpg", 3);
  Result<std::vector<CollectedFile>> files = collect_upload_paths({dir.path().string()});
  ASSERT_EQ(files->size(), 1u);  // a name that is not text is not collected
  // The invalid byte 0xFF in the folder's name comes back as U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ((*files)[0].path, dir.path().string() + "/f\xEF\xBF\xBDolder/ok.jpg");
  EXPECT_EQ((*files)[0].name, "ok.jpg");
  EXPECT_EQ((*files)[0].size, 0u);  // read through the repaired text, which does not exist
}

// Root reads every folder, so the unreadable case runs in a child that gives up root.
TEST(CollectUploadPaths, UnreadableFolderIsSkipped) {
  testing::TempDir dir;
  write_file(dir / "a/locked/secret.jpg", 1);
  write_file(dir / "a/open/visible.jpg", 1);
  write_file(dir / "a/top.jpg", 1);
  // The temporary folder is opened to others so that the child can still enter it after giving up
  // root.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir / "a/locked", fs::perms::none);
  const std::string root = dir.path().string();
  const std::vector<std::string> expected = {root + "/a/open/visible.jpg", root + "/a/top.jpg"};
  // The group is changed first, because a process that has given up root may no longer change it.
  // The exit code tells the outcomes apart: 0 for the expected list, 1 for another list, 2 when
  // root could not be given up. _Exit skips destructors and exit handlers, so the child does not
  // run the parent's cleanup.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
        std::_Exit(collected_paths({root + "/a"}) == expected ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(FileQueries, StatExistsAndSizes) {
  testing::TempDir dir;
  write_file(dir / "one.jpg", 7);
  fs::create_symlink(dir / "gone.jpg", dir / "dangling.jpg");
  const std::string one = (dir / "one.jpg").string();

  Result<FileStat> stat = stat_file(one);
  ASSERT_TRUE(stat.ok());
  EXPECT_EQ(nlohmann::json(*stat),
            (nlohmann::json{{"name", "one.jpg"}, {"path", one}, {"size", 7}}));
  // The root folder has no last component, so its name is empty while the query itself succeeds.
  EXPECT_EQ(stat_file("/")->name, "");
  Result<FileStat> missing = stat_file((dir / "missing.jpg").string());
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "No such file or directory (os error 2)");

  EXPECT_TRUE(path_exists(one));
  EXPECT_TRUE(path_exists(dir.path().string()));
  // The link exists but its target does not; the answer is about the target.
  EXPECT_FALSE(path_exists((dir / "dangling.jpg").string()));
  // Sizes line up with the given paths, repeats included, and a missing file holds its place with
  // 0.
  EXPECT_EQ(get_file_sizes({one, (dir / "missing").string(), one}),
            (std::vector<std::uint64_t>{7, 0, 7}));
}

TEST(FileQueries, LastComponent) {
  // Repeated and trailing slashes and a trailing "." are skipped, so "a/b/." gives "b". A path
  // ending in ".." has no name to give, and neither has a bare ".".
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/", std::nullopt},    {"", std::nullopt},    {".", std::nullopt},
      {"a/..", std::nullopt}, {"/a/b.jpg", "b.jpg"}, {"/a/b/", "b"},
      {"a/b/.", "b"},         {"a//b", "b"},         {"photo", "photo"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(last_component(path), name) << path;
}

}  // namespace
}  // namespace nobra::paths
