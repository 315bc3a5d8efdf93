/*
 * Exercises a JSON key-value store backed by a file, and the registry that hands out one shared
 * store per file name. Changes stay in memory until save, so a second registry on the same folder
 * is used wherever a test must prove that a value reached the disk. Other tests fix the
 * permissions, the treatment of unusable content, the names that are refused, and a save that
 * fails midway through the life of a store.
 */
#include "shell/addons/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_dir.h"

namespace nobra::addons {
namespace {

// Keeps just the permission bits, since st_mode also holds the file type. If stat fails the
// expectation is recorded and the zeroed struct gives 0.
mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST(KeyValueStore, ASavedValueIsReadByAFreshHandle) {
  testing::TempDir dir;
  {
    // The inner scope destroys the first registry and its store, so what is read below can come
    // only from the saved file.
    StoreRegistry first(dir / "data");
    auto store = first.open("nobra-data.json");
    ASSERT_TRUE(store);
    (*store)->set("auth_tokens", Json{{"token", "t"}, {"refreshToken", "r"}});
    (*store)->set("nobra_theme", "dark");
    ASSERT_TRUE((*store)->save());
  }
  StoreRegistry fresh(dir / "data");
  auto store = fresh.open("nobra-data.json");
  ASSERT_TRUE(store);
  EXPECT_EQ((*store)->get("nobra_theme"), "dark");
  EXPECT_EQ((*store)->get("auth_tokens")["refreshToken"], "r");
  // An absent key reads as JSON null, not as an error.
  EXPECT_EQ((*store)->get("missing"), Json(nullptr));
}

TEST(KeyValueStore, OneStorePerFileSoEveryCallerSeesTheOthersWritesAtOnce) {
  testing::TempDir dir;
  // Nothing is saved in this test: the second handle sees the value because both refer to the same
  // store in memory.
  StoreRegistry registry(dir / "data");
  auto main_window = registry.open("nobra-data.json");
  auto editor_window = registry.open("nobra-data.json");
  ASSERT_TRUE(main_window && editor_window);
  (*main_window)->set("album_editor_session_1", Json{{"sessionId", "1"}});
  EXPECT_EQ((*editor_window)->get("album_editor_session_1")["sessionId"], "1");
}

TEST(KeyValueStore, KeysKeepInsertionOrderAndDeleteReportsPresence) {
  testing::TempDir dir;
  StoreRegistry registry(dir / "data");
  auto store = *registry.open("s.json");
  store->set("b", 1);
  store->set("a", 2);
  store->set("c", 3);
  store->set("b", 4);  // an update keeps its place
  EXPECT_EQ(store->keys(), Json::array({"b", "a", "c"}));
  EXPECT_TRUE(store->remove("a"));
  EXPECT_FALSE(store->remove("a"));
  // Entries are an array of pairs, so the comparison also checks order, which a comparison of
  // plain JSON objects would not do.
  EXPECT_EQ(store->entries(), Json::parse(R"([["b",4],["c",3]])"));
}

TEST(KeyValueStore, TheFileIsOwnerOnlyInAnOwnerOnlyFolder) {
  testing::TempDir dir;
  StoreRegistry registry(dir / "data");
  auto store = *registry.open("nobra-data.json");
  store->set("k", "v");
  ASSERT_TRUE(store->save());
  // The mode is checked after a save, because the file does not exist until then. The folder needs
  // the execute bit as well, or its owner could not enter it.
  EXPECT_EQ(mode_of(dir / "data" / "nobra-data.json"), 0600u);
  EXPECT_EQ(mode_of(dir / "data"), 0700u);
  // No temporary file is left beside it.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir / "data")) {
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

TEST(KeyValueStore, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Two kinds of unusable content: JSON cut off in the middle of a string, and valid JSON whose
  // top level is an array where an object is needed.
  for (const char* content : {R"({"auth_tokens": {"token": "secret-tok)", R"(["a list"])"}) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "nobra-data.json") << content;

    ::testing::internal::CaptureStderr();
    // Capturing starts before the registry exists so that a message written at any point up to the
    // end of open is caught.
    StoreRegistry registry(dir / "data");
    auto store = registry.open("nobra-data.json");
    std::string diagnostic = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(store) << content;
    EXPECT_EQ((*store)->keys(), Json::array());
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "nobra-data.json"));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data")) {
      aside.push_back(entry.path());
    }
    // Exactly one file may remain: the old content is renamed, so it can still be recovered, and
    // opening does not write a new empty store.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(aside[0].filename().string().find("nobra-data.json.corrupt-"), std::string::npos);
    EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), 1) << diagnostic;
    // The file can hold login tokens, so the message must not quote it, not even the fragment at
    // which parsing stopped.
    EXPECT_EQ(diagnostic.find("secret-tok"), std::string::npos) << "content was printed";
    EXPECT_EQ(diagnostic.find("a list"), std::string::npos) << "content was printed";
  }
}

TEST(KeyValueStore, OnlyPlainFileNamesOpen) {
  testing::TempDir dir;
  StoreRegistry registry(dir / "data");
  // A name must be a single path component. "../escape.json" would land beside the data folder,
  // which is where the check after the loop looks.
  for (const char* name : {"", ".", "..", "../escape.json", "sub/dir.json", "/etc/passwd"}) {
    EXPECT_FALSE(registry.open(name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "escape.json"));
}

TEST(KeyValueStore, NothingIsWrittenWithoutAChange) {
  testing::TempDir dir;
  StoreRegistry registry(dir / "data");
  auto store = *registry.open("nobra-data.json");
  // Saving an unchanged store succeeds without creating the file; the first set makes the next
  // save write.
  ASSERT_TRUE(store->save());
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "nobra-data.json"));
  store->set("k", 1);
  EXPECT_TRUE(store->has_unsaved_changes());
  ASSERT_TRUE(store->save());
  EXPECT_FALSE(store->has_unsaved_changes());
}

// With no descriptor left (a flood of connections took them), a save answers the failure and
// keeps the change for the next save, which succeeds once descriptors are free again.
TEST(KeyValueStore, ASaveWithoutDescriptorsAnswersTheFailureAndKeepsTheChange) {
  testing::TempDir dir;
  StoreRegistry registry(dir / "data");
  auto store = *registry.open("nobra-data.json");
  store->set("k", 1);
  rlimit original{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &original), 0);
  // Just the soft limit is lowered. With the hard limit left as it was, an unprivileged process
  // may raise the soft one again.
  rlimit exhausted = original;
  exhausted.rlim_cur = 3;  // every descriptor from 3 on is taken or refused
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
  // The limit is restored before the result is examined: a failed ASSERT returns at once and would
  // leave the whole test process without descriptors.
  Status failed = store->save();
  ::setrlimit(RLIMIT_NOFILE, &original);
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find("Too many open files"), std::string::npos) << failed.error();
  EXPECT_TRUE(store->has_unsaved_changes());

  // No new set comes in between, so the value can reach the disk only if the failed save kept it
  // as pending.
  ASSERT_TRUE(store->save());
  StoreRegistry fresh(dir / "data");
  EXPECT_EQ((*fresh.open("nobra-data.json"))->get("k"), 1);
}

}  // namespace
}  // namespace nobra::addons
