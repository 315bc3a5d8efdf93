// Relays deep links from the deep-link add-on to the page.
#pragma once

#include "base/app_handle.h"

namespace nobra {

// Starts listening for new links for the rest of the process. Main thread.
void start_deep_link_relay(AppHandle& app);

}  // namespace nobra
