/*
 * Runs one job on a joined pthread with a chosen stack size and hands its result back by value.
 * Job, result and failure text travel through a ContextJob on the caller's stack, which the join
 * keeps alive and makes readable without a lock. Either failure ends the process instead of
 * returning.
 */
#include "src/lib/context_thread.h"

#include "base/log.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace nobra {

namespace {

constexpr int kFatalExitStatus = 101;

struct ContextJob {
  const std::function<AppContext()>* job;
  std::optional<AppContext> context;
  std::string failure;
};

// An exception must not leave a thread's entry function, so each becomes text in failure and
// leaves context empty.
void* run_job(void* data) noexcept {
  auto* state = static_cast<ContextJob*>(data);
  pthread_setname_np(pthread_self(), "ctx-generate");
  try {
    state->context = (*state->job)();
  } catch (const std::exception& e) {
    state->failure = e.what();
  } catch (...) {
    state->failure = "unknown failure";
  }
  return nullptr;
}

}  // namespace

AppContext build_context_on_thread(const std::function<AppContext()>& job) {
  ContextJob state{&job, std::nullopt, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextThreadStack);
  pthread_t thread;
  int started = pthread_create(&thread, &attributes, run_job, &state);
  pthread_attr_destroy(&attributes);
  if (started != 0) {
    log("", "unable to create thread with 8MiB stack");
    std::exit(kFatalExitStatus);
  }
  pthread_join(thread, nullptr);
  if (!state.context) {
    log("", "the generated application context failed during creation: ", state.failure);
    // _Exit may leave streams unflushed and runs no static destructors, so the report is flushed
    // first.
    std::fflush(stderr);
    std::_Exit(kFatalExitStatus);
  }
  return std::move(*state.context);
}

}  // namespace nobra
