/*
 * Keeps one process-wide quit flag; the exchange in begin() lets only the first caller go on to
 * kill the children.
 */
#include "src/shutdown.h"

#include <atomic>

#include "src/partial_files.h"
#include "src/process/child_process.h"

namespace nobra::shutdown {
namespace {
std::atomic<bool> quitting{false};
}  // namespace

void begin() {
  if (quitting.exchange(true)) return;
  child_process::kill_all();
}

bool requested() { return quitting.load(std::memory_order_relaxed); }

void remove_leftovers() { partial_files::remove_all(); }

}  // namespace nobra::shutdown
