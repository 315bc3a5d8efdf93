// Bounded fan-out for batches of blocking jobs.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace nobra {

// Runs job(0) .. job(count - 1) with at most `limit` running at once. Jobs start in index order
// and the next one starts as soon as a running one ends. The calling thread takes part. Jobs
// must not throw.
template <class Job>
void run_bounded(std::size_t count, std::size_t limit, const Job& job) {
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t index = next++; index < count; index = next++) job(index);
  };
  const std::size_t helpers = std::min(count, std::max<std::size_t>(limit, 1));
  std::vector<std::jthread> threads;
  for (std::size_t i = 1; i < helpers; ++i) threads.emplace_back(worker);
  worker();
}

}  // namespace nobra
