#include "base/task_pool.h"

#include "base/log.h"

#include <cstdio>
#include <exception>

namespace nobra {

namespace {
// Enough for six uploads, six derivatives, a download job, a panel and a burst of quick file
// commands to run side by side.
constexpr unsigned kCommandWorkers = 48;
}  // namespace

TaskPool::TaskPool(unsigned workers) {
  workers_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void TaskPool::spawn(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  ready_.notify_one();
}

void TaskPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
      ++running_;
    }
    try {
      task();
    } catch (const std::exception& e) {
      log("tasks", "task failed: ", e.what());
    } catch (...) {
      log("tasks", "task failed");
    }
    task = nullptr;  // what the task held goes before the pool counts it as done
    {
      std::lock_guard lock(mutex_);
      --running_;
      if (running_ == 0 && queue_.empty()) idle_.notify_all();
    }
  }
}

bool TaskPool::wait_idle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return running_ == 0 && queue_.empty(); });
}

TaskPool& TaskPool::commands() {
  // Never destroyed: workers may still be finishing when the process exits.
  static TaskPool* pool = new TaskPool(kCommandWorkers);
  return *pool;
}

}  // namespace nobra
