#include "src/files/sync_batches.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "src/files/file_io.h"
#include "support/temp_dir.h"

namespace nobra::file_io {
namespace {

// Every file handed over from several writers is flushed and answered once; finish() returns
// only after the last answer.
TEST(SyncBatches, AnswersEveryFileBeforeFinishReturns) {
  testing::TempDir dir;
  constexpr int kWriters = 4;
  constexpr int kFilesEach = 25;
  std::vector<UniqueFd> files;
  for (int i = 0; i < kWriters * kFilesEach; ++i) {
    auto file = create_for_writing(dir / ("f" + std::to_string(i)));
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(write_all(file->get(), std::string(4096, 'x')).ok());
    files.push_back(std::move(*file));
  }
  std::atomic<int> flushed{0};
  std::atomic<int> failed{0};
  SyncBatches batches;
  {
    std::vector<std::jthread> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        for (int i = 0; i < kFilesEach; ++i) {
          batches.submit(files[w * kFilesEach + i].get(),
                         [&](const Status& synced) { ++(synced ? flushed : failed); });
        }
      });
    }
  }
  batches.finish();
  EXPECT_EQ(flushed.load(), kWriters * kFilesEach);
  EXPECT_EQ(failed.load(), 0);
}

// A descriptor that cannot be flushed is answered with the reason; the others are not held up.
TEST(SyncBatches, AFileThatCannotBeFlushedIsAnsweredWithTheReason) {
  testing::TempDir dir;
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const UniqueFd reading(pipe_ends[0]);
  const UniqueFd writing(pipe_ends[1]);
  auto file = create_for_writing(dir / "photo.jpg");
  ASSERT_TRUE(file.ok());
  std::vector<std::string> answers;
  {
    SyncBatches batches;
    batches.submit(writing.get(), [&](const Status& synced) {
      answers.push_back(synced ? "ok" : synced.error());
    });
    batches.submit(file->get(), [&](const Status& synced) {
      answers.push_back(synced ? "ok" : synced.error());
    });
  }  // dropping the batches finishes them
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], "Invalid argument (os error 22)");
  EXPECT_EQ(answers[1], "ok");
}

}  // namespace
}  // namespace nobra::file_io
