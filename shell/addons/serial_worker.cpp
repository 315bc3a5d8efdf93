/*
 * Queues tasks under a mutex and runs them one at a time on a single thread, outside the lock, so
 * a running task does not hold up post().
 */
#include "shell/addons/serial_worker.h"

#include <cstdio>
#include <exception>

namespace nobra::addons {

// thread_ is declared last, so the mutex, queue and flag exist before loop() uses them.
SerialWorker::SerialWorker() : thread_([this] { loop(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SerialWorker::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void SerialWorker::loop() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // An empty queue here means stopping; tasks still queued run first.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // An exception leaving the thread's function would end the process.
    try {
      task();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "[addons] background task failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "[addons] background task failed\n");
    }
  }
}

}  // namespace nobra::addons
