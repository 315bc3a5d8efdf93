#include "src/child_process.h"

#include <gtest/gtest.h>

namespace nobra {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ChildProcess, CapturesOutputAndExitStatus) {
  auto finished = child_process::run({"sh", "-c", "echo out; echo err >&2; exit 3"}, seconds(10));
  ASSERT_TRUE(finished.ok()) << finished.error();
  EXPECT_FALSE(finished->succeeded());
  EXPECT_EQ(finished->status_text(), "exit status: 3");
  EXPECT_EQ(finished->standard_output, "out\n");
  EXPECT_EQ(finished->standard_error, "err\n");

  auto killed = child_process::run({"sh", "-c", "kill -9 $$"}, seconds(10));
  ASSERT_TRUE(killed.ok());
  EXPECT_EQ(killed->status_text(), "signal: 9 (SIGKILL)");
}

TEST(ChildProcess, ArgumentsAreNeverReadByAShell) {
  auto finished = child_process::run({"printf", "%s|", "$(id)", "a b", ";ls"}, seconds(10));
  ASSERT_TRUE(finished.ok());
  EXPECT_TRUE(finished->succeeded());
  EXPECT_EQ(finished->standard_output, "$(id)|a b|;ls|");
}

TEST(ChildProcess, OutlivingTheLimitKillsIt) {
  const auto start = std::chrono::steady_clock::now();
  auto finished = child_process::run({"sleep", "90"}, milliseconds(200));
  ASSERT_TRUE(finished.ok());
  EXPECT_TRUE(finished->timed_out);
  EXPECT_FALSE(finished->succeeded());
  // Far from both the limit and the child's own end, so a loaded machine keeps the margin.
  EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(45));

  // A child that closes its output but keeps running is stopped all the same.
  auto quiet = child_process::run({"sh", "-c", "exec >&- 2>&-; sleep 30"}, milliseconds(200));
  ASSERT_TRUE(quiet.ok());
  EXPECT_TRUE(quiet->timed_out);
}

// A launcher's application inherits the output pipes and outlives the launcher: its exit, not
// the pipes' end, ends the run.
TEST(ChildProcess, EndsWithTheProgramNotWithWhatItStarted) {
  const auto start = std::chrono::steady_clock::now();
  auto finished = child_process::run({"sh", "-c", "sleep 90 & echo started"}, seconds(120));
  ASSERT_TRUE(finished.ok()) << finished.error();
  EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(45));
  EXPECT_TRUE(finished->succeeded());
  EXPECT_EQ(finished->standard_output, "started\n");
}

TEST(ChildProcess, MissingProgramFailsToStart) {
  auto finished = child_process::run({"nobra-no-such-program"}, seconds(1));
  ASSERT_FALSE(finished.ok());
  EXPECT_EQ(finished.error(), "No such file or directory (os error 2)");
}

}  // namespace
}  // namespace nobra
