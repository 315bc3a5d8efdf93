#include "src/export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace nobra::file_export {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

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

}  // namespace
}  // namespace nobra::file_export
