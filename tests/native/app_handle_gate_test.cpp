/*
 * Checks two pieces used at quit: the gate that stands between background work and the shell, and
 * the pool's timed wait for its tasks. Both tests use real threads and short sleeps.
 */
#include "shell/app_handle_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/task_pool.h"
#include "support/fake_app_handle.h"

namespace nobra {
namespace {

using std::chrono::milliseconds;

// Work still running at quit keeps reporting: once the shell closed the gate, nothing it sends
// reaches the shell, and the folders stay known.
TEST(AppHandleGate, ForwardsUntilClosedThenDoesNothing) {
  testing::FakeAppHandle shell("/home/someone");
  AppHandleGate gate(shell);
  shell.open_window("main");
  gate.emit("upload-progress", Json{{"n", 1}});
  EXPECT_TRUE(gate.has_window("main"));

  std::atomic<bool> stop{false};
  std::thread worker([&] {
    while (!stop) gate.emit("upload-progress", Json{{"n", 2}});
  });
  // Closes while the worker is still emitting. The count is read right after, so an event let
  // through once close() has returned would raise it during the sleep.
  gate.close();
  const auto seen = shell.payloads("upload-progress").size();
  std::this_thread::sleep_for(milliseconds(20));
  stop = true;
  worker.join();

  EXPECT_EQ(shell.payloads("upload-progress").size(), seen);
  bool ran = false;
  gate.run_on_main([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_FALSE(gate.has_window("main"));
  EXPECT_FALSE(gate.show_and_focus("main"));
  EXPECT_EQ(gate.app_data_dir(), std::filesystem::path("/home/someone/data"));
}

TEST(TaskPool, WaitIdleWaitsForRunningAndQueuedTasksWithinItsLimit) {
  TaskPool pool(2);
  std::atomic<int> done{0};
  std::atomic<bool> release{false};
  for (int i = 0; i < 4; ++i) {
    pool.spawn([&] {
      while (!release) std::this_thread::sleep_for(milliseconds(1));
      ++done;
    });
  }
  // Two tasks spin and two wait in the queue until release is set, so the limit runs out first.
  EXPECT_FALSE(pool.wait_idle(milliseconds(50)));
  release = true;
  EXPECT_TRUE(pool.wait_idle(std::chrono::seconds(30)));
  EXPECT_EQ(done, 4);
  // An idle pool succeeds even with no time to wait.
  EXPECT_TRUE(pool.wait_idle(milliseconds(0)));
}

}  // namespace
}  // namespace nobra
