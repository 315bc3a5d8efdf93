/*
 * Runs real, short commands through run_child and checks what comes back: both outputs, the exit
 * code and the raw status, or the system's error text when the program can't be started.
 */
#include "src/run_child.h"

#include <gtest/gtest.h>

#include <chrono>

namespace nobra {
namespace {

TEST(RunChild, CollectsBothOutputsAndTheExitCode) {
  auto outcome = run_child({"sh", "-c", "printf 'out'; printf 'err' >&2; exit 3"});
  ASSERT_TRUE(outcome) << outcome.error();
  EXPECT_EQ(outcome->exit_code, 3);
  EXPECT_NE(outcome->raw_status, 0);
  EXPECT_EQ(outcome->stdout_text, "out");
  EXPECT_EQ(outcome->stderr_text, "err");
}

TEST(RunChild, ArgumentsAreNeverShellText) {
  // printf repeats its format for each argument left, so three arguments give three fields; a
  // shell would have run echo and split at the semicolon.
  auto outcome = run_child({"printf", "%s|", "a b", "$(echo no)", "; echo no"});
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->stdout_text, "a b|$(echo no)|; echo no|");
}

TEST(RunChild, SignalHasNoExitCode) {
  // $$ is the shell's own pid, so the child itself dies by the signal.
  auto outcome = run_child({"sh", "-c", "kill -TERM $$"});
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->exit_code, std::nullopt);
  EXPECT_NE(outcome->raw_status, 0);
}

TEST(RunChild, MissingProgramIsTheSystemsError) {
  auto outcome = run_child({"/nonexistent/launcher", "x"});
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error(), "No such file or directory (os error 2)");
}

// A launcher's application inherits the output pipes and outlives the launcher: its exit, not
// the pipes' end, ends the wait.
TEST(RunChild, EndsWithTheProgramNotWithWhatItStarted) {
  auto start = std::chrono::steady_clock::now();
  auto outcome = run_child({"sh", "-c", "sleep 5 & echo started"});
  ASSERT_TRUE(outcome);
  // The sleep keeps the pipes open for 5 s, so waiting for their end would overrun the 3 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(outcome->stdout_text, "started\n");
  EXPECT_EQ(outcome->exit_code, 0);
}

}  // namespace
}  // namespace nobra
