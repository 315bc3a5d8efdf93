/*
 * Admits callers by numbered ticket: each waits until its number is being served and a permit is
 * free.
 */
#include "src/jobs/derivative_gate.h"

namespace nobra::upload {

FairSemaphore::Permit FairSemaphore::acquire() {
  std::unique_lock lock(mutex_);
  const std::uint64_t ticket = next_ticket_++;
  changed_.wait(lock, [&] { return ticket == serving_ && available_ > 0; });
  --available_;
  ++serving_;
  changed_.notify_all();  // the next ticket may be able to go too
  return Permit(this);
}

std::size_t FairSemaphore::waiting() {
  std::lock_guard lock(mutex_);
  // Tickets drawn but not yet served: with next_ticket_ at 5 and serving_ at 3, two callers wait.
  return static_cast<std::size_t>(next_ticket_ - serving_);
}

void FairSemaphore::release() {
  std::lock_guard lock(mutex_);
  ++available_;
  changed_.notify_all();
}

DerivativeGate& DerivativeGate::shared() {
  static DerivativeGate gate(6, std::chrono::seconds(120));
  return gate;
}

}  // namespace nobra::upload
