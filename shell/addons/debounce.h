// Runs an action once, a fixed delay after the last of a burst of requests. Main thread only.
#pragma once

#include <functional>

namespace nobra::addons {

class Debounce {
 public:
  Debounce(unsigned delay_ms, std::function<void()> action)
      : delay_ms_(delay_ms), action_(std::move(action)) {}
  ~Debounce() { cancel(); }
  Debounce(const Debounce&) = delete;
  Debounce& operator=(const Debounce&) = delete;

  // (Re)starts the delay.
  void schedule();
  void cancel();

 private:
  unsigned delay_ms_;
  std::function<void()> action_;
  unsigned timer_ = 0;
};

}  // namespace nobra::addons
