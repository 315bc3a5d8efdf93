#include "src/process/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <thread>

#include "support/temp_dir.h"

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

// Whether the process is gone (or only a zombie waiting for whoever adopted it).
bool gone(pid_t pid) {
  if (::kill(pid, 0) != 0) return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

bool gone_within(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!gone(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

pid_t wait_for_pid_file(const std::filesystem::path& file) {
  for (int i = 0; i < 3000; ++i) {
    std::ifstream in(file);
    pid_t pid = 0;
    if (in >> pid && pid > 0) return pid;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return 0;
}

// A program that writes its pid to the file (whole, by a rename) and sleeps a minute.
std::vector<std::string> sleeper_writing_its_pid(const std::filesystem::path& file) {
  const std::string path = file.string();
  return {"sh", "-c",
          "echo $$ > " + path + ".tmp && mv " + path + ".tmp " + path + " && exec sleep 60"};
}

// A program started by a process that dies (a crash, a kill) dies with it.
TEST(ChildProcess, DiesWithTheApplication) {
  testing::TempDir dir;
  const auto pid_file = dir / "pid";
  const pid_t app = ::fork();
  ASSERT_GE(app, 0);
  if (app == 0) {
    (void)child_process::run(sleeper_writing_its_pid(pid_file), seconds(120));
    ::_exit(0);
  }
  const pid_t child = wait_for_pid_file(pid_file);
  ::kill(app, SIGKILL);
  int status = 0;
  ::waitpid(app, &status, 0);
  ASSERT_GT(child, 0);
  EXPECT_TRUE(gone_within(child, seconds(10)));
  if (!gone(child)) ::kill(child, SIGKILL);
}

// At quit every running program is killed and its run ends; one started later dies at once.
TEST(ChildProcess, KillAllEndsEveryRunningProgram) {
  testing::TempDir dir;
  const auto pid_file = dir / "pid";
  // In a process of its own: after kill_all() this process could start no program.
  const pid_t app = ::fork();
  ASSERT_GE(app, 0);
  if (app == 0) {
    std::thread running([&] {
      auto finished = child_process::run(sleeper_writing_its_pid(pid_file), seconds(120));
      ::_exit(finished.ok() && finished->status_text() == "signal: 9 (SIGKILL)" ? 0 : 1);
    });
    if (wait_for_pid_file(pid_file) == 0) ::_exit(2);
    child_process::kill_all();
    auto later = child_process::run({"sleep", "60"}, seconds(120));
    if (!later.ok() || later->status_text() != "signal: 9 (SIGKILL)") ::_exit(3);
    running.join();  // the thread ends the process with its verdict
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(app, &status, 0), app);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace nobra
