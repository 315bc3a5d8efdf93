// Worker threads that run tasks first come first served: the pool of command tasks, and
// single-worker pools where add-ons need their file, keyring or network work done in order off
// the main loop. Tasks never wait for one another, so a bounded pool cannot deadlock; long
// blocking work (uploads, panels) simply holds its worker until it ends.
//
// Thread contract: spawn() from any thread. The destructor runs what is queued, then joins.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nobra {

class TaskPool {
 public:
  explicit TaskPool(unsigned workers);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // Queues the task; it runs on one of the workers, first come first served.
  void spawn(std::function<void()> task);

  // Waits until every queued and running task has ended, or the limit has passed; true when
  // the pool is idle. Tasks queued meanwhile are waited for too.
  bool wait_idle(std::chrono::milliseconds limit);

  // The process-wide pool of command tasks, started on first use.
  static TaskPool& commands();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;  // guarded by mutex_
  bool stopping_ = false;                    // guarded by mutex_
  unsigned running_ = 0;                     // guarded by mutex_
  std::vector<std::thread> workers_;
};

}  // namespace nobra
