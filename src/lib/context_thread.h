// Builds the application context on its own thread with a large stack.
#pragma once

#include <functional>

#include "shell/context.h"

namespace nobra {

inline constexpr std::size_t kContextThreadStack = 8u << 20;  // 8 MiB

// Runs the job on a thread with an 8 MiB stack and waits for it. If the thread cannot be
// started, or the job fails, the failure is reported on standard error and the process exits
// with status 101: nothing can run without a context.
AppContext build_context_on_thread(const std::function<AppContext()>& job);

}  // namespace nobra
