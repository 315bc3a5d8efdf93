#include "src/jobs/derivative_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace nobra::upload {
namespace {

using namespace std::chrono_literals;

TEST(DerivativeGate, SixAtOnceAndTheSeventhWhenOneEnds) {
  DerivativeGate gate(6, 30s);
  std::atomic<int> running{0}, most{0};
  // The six first hold their permits until the seventh waits, however slowly threads start.
  std::atomic<bool> released{false};
  std::mutex mutex;
  std::vector<int> start_order;
  std::vector<LimitedRun<int>::Ending> endings(7);
  std::vector<std::thread> callers;
  for (int i = 0; i < 7; ++i) {
    callers.emplace_back([&, i] {
      const FairSemaphore::Permit permit = gate.admit();
      // Each piece of work lasts until released; the seventh can start only when one of six ends.
      endings[static_cast<std::size_t>(i)] =
          gate.run<int>([&, i]() -> Result<int> {
                {
                  std::lock_guard lock(mutex);
                  start_order.push_back(i);
                }
                const int now = ++running;
                int seen = most.load();
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                while (!released) std::this_thread::sleep_for(1ms);
                --running;
                return i;
              })
              .ending;
    });
    // Arrive in order: the next caller comes once this one runs, or waits for a permit.
    const auto arrived = [&] {
      if (i == 6) return gate.waiting() == 1;
      std::lock_guard lock(mutex);
      return start_order.size() == static_cast<std::size_t>(i + 1);
    };
    // Bounded, so a gate that admits too few fails below instead of waiting for ever.
    const auto give_up = std::chrono::steady_clock::now() + 30s;
    while (!arrived() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(1ms);
    }
  }
  released = true;
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(most.load(), 6);
  EXPECT_EQ(start_order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  for (auto ending : endings) EXPECT_EQ(ending, LimitedRun<int>::Ending::kFinished);
}

TEST(FairSemaphore, ServesInArrivalOrder) {
  FairSemaphore semaphore(2);
  std::optional<FairSemaphore::Permit> first(semaphore.acquire()), second(semaphore.acquire());
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread> waiters;
  for (int i = 0; i < 5; ++i) {
    waiters.emplace_back([&, i] {
      const FairSemaphore::Permit permit = semaphore.acquire();
      std::lock_guard lock(mutex);
      order.push_back(i);
    });
    while (semaphore.waiting() < static_cast<std::size_t>(i + 1)) std::this_thread::sleep_for(1ms);
  }
  first.reset();
  for (std::thread& waiter : waiters) waiter.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(semaphore.waiting(), 0u);
}

TEST(DerivativeGate, LimitCountsFromTheStartOfTheWork) {
  // The wait for a permit (well past the limit) does not count; the quick work that follows
  // keeps a margin of a second however loaded the machine is.
  DerivativeGate gate(1, 1s);
  std::atomic<bool> first_started{false};
  std::thread first([&] {
    const FairSemaphore::Permit permit = gate.admit();
    (void)gate.run<int>([]() -> Result<int> { return 1; });
    first_started = true;
    // Holds the permit for longer than the limit once the second caller waits for it.
    while (gate.waiting() == 0) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(1500ms);
  });
  while (!first_started) std::this_thread::sleep_for(1ms);
  const FairSemaphore::Permit permit = gate.admit();  // waits for the first to end
  const LimitedRun<int> second = gate.run<int>([]() -> Result<int> { return 2; });
  first.join();
  ASSERT_EQ(second.ending, LimitedRun<int>::Ending::kFinished);
  EXPECT_EQ(second.result->value(), 2);
}

TEST(DerivativeGate, TimeOutAndCrash) {
  DerivativeGate gate(6, 50ms);
  std::atomic<bool> finished_late{false};
  const LimitedRun<int> slow = gate.run<int>([&]() -> Result<int> {
    std::this_thread::sleep_for(200ms);
    finished_late = true;
    return 1;
  });
  EXPECT_EQ(slow.ending, LimitedRun<int>::Ending::kTimedOut);
  EXPECT_FALSE(slow.result.has_value());

  const LimitedRun<int> crashed =
      gate.run<int>([]() -> Result<int> { throw std::runtime_error("decoder blew up"); });
  EXPECT_EQ(crashed.ending, LimitedRun<int>::Ending::kCrashed);
  EXPECT_EQ(crashed.crash, "decoder blew up");

  const LimitedRun<int> failed = gate.run<int>([]() -> Result<int> { return make_error("no"); });
  ASSERT_EQ(failed.ending, LimitedRun<int>::Ending::kFinished);
  EXPECT_EQ(failed.result->error(), "no");

  // The timed-out work was not stopped: it runs to its end, and nothing waits for it.
  for (int i = 0; i < 500 && !finished_late; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(finished_late.load());
}

}  // namespace
}  // namespace nobra::upload
