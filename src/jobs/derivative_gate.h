// Admission and time limit of the image work behind the derivative commands: a fixed number
// of permits served first come, first served, and a wait for the work that gives up after a
// time limit (the work itself runs on to its end and its result is dropped).
//
// Thread contract: every member may be called from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "base/result.h"

namespace nobra::upload {

// Hands out permits strictly in the order they were asked for.
class FairSemaphore {
 public:
  explicit FairSemaphore(std::size_t permits) : available_(permits) {}
  FairSemaphore(const FairSemaphore&) = delete;
  FairSemaphore& operator=(const FairSemaphore&) = delete;

  // Gives its permit back when destroyed.
  class Permit {
   public:
    Permit(Permit&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
    Permit& operator=(Permit&&) = delete;
    ~Permit() {
      if (owner_) owner_->release();
    }

   private:
    friend class FairSemaphore;
    explicit Permit(FairSemaphore* owner) : owner_(owner) {}
    FairSemaphore* owner_;
  };

  // Blocks until a permit is free and every earlier caller has been served.
  Permit acquire();

  // How many callers are waiting for a permit now.
  std::size_t waiting();

 private:
  void release();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t available_;          // guarded by mutex_
  std::uint64_t next_ticket_ = 0;  // guarded by mutex_
  std::uint64_t serving_ = 0;      // guarded by mutex_
};

// How a limited run ended. `result` is set only when the work finished in time without
// throwing; `crash` holds the text of what it threw.
template <class T>
struct LimitedRun {
  enum class Ending { kFinished, kTimedOut, kCrashed } ending;
  std::optional<Result<T>> result;
  std::string crash;
};

class DerivativeGate {
 public:
  DerivativeGate(std::size_t permits, std::chrono::milliseconds time_limit)
      : semaphore_(permits), time_limit_(time_limit) {}

  // Six permits and 120 seconds, shared by compressions, proofs and rendition sets.
  static DerivativeGate& shared();

  FairSemaphore::Permit admit() { return semaphore_.acquire(); }
  std::size_t waiting() { return semaphore_.waiting(); }

  // Runs the work on a thread of its own and waits at most the time limit, counted from now.
  template <class T>
  LimitedRun<T> run(std::function<Result<T>()> work) const;

 private:
  FairSemaphore semaphore_;
  std::chrono::milliseconds time_limit_;
};

template <class T>
LimitedRun<T> DerivativeGate::run(std::function<Result<T>()> work) const {
  struct Shared {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;                // guarded by mutex
    std::optional<Result<T>> result;  // guarded by mutex
    std::string crash;                // guarded by mutex
  };
  auto shared = std::make_shared<Shared>();
  const auto deadline = std::chrono::steady_clock::now() + time_limit_;
  // Detached: after a time-out nobody waits, and the shared state lives until the work ends.
  try {
    std::thread([shared, work = std::move(work)]() noexcept {
      std::optional<Result<T>> result;
      std::string crash;
      try {
        result.emplace(work());
      } catch (const std::exception& error) {
        crash = error.what();
      } catch (...) {
        crash = "unknown exception";
      }
      std::lock_guard lock(shared->mutex);
      shared->result = std::move(result);
      shared->crash = std::move(crash);
      shared->done = true;
      shared->finished.notify_all();
    }).detach();
  } catch (const std::system_error& error) {  // no thread to be had
    return {LimitedRun<T>::Ending::kCrashed, std::nullopt, error.what()};
  }

  std::unique_lock lock(shared->mutex);
  if (!shared->finished.wait_until(lock, deadline, [&] { return shared->done; })) {
    return {LimitedRun<T>::Ending::kTimedOut, std::nullopt, {}};
  }
  if (!shared->result) return {LimitedRun<T>::Ending::kCrashed, std::nullopt, shared->crash};
  return {LimitedRun<T>::Ending::kFinished, std::move(shared->result), {}};
}

}  // namespace nobra::upload
