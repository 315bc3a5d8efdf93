// The one way back to the main loop.
#pragma once

#include <functional>

namespace nobra {

// Queues the task to run on the GLib main context's thread. Safe from any thread.
void dispatch_to_main(std::function<void()> task);

}  // namespace nobra
