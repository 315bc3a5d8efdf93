// Start-up milestones for measuring: when NOBRA_START_TRACE names a file, each milestone appends
// "<milestone>\t<CLOCK_MONOTONIC milliseconds>" to it, so a bench that started the process can
// place every step on its own clock. Without the variable a mark costs one branch.
//
// Thread contract: main thread.
#pragma once

#include <string_view>

typedef struct _WebKitWebView WebKitWebView;

namespace nobra::start_trace {

void mark(std::string_view milestone);

// Marks the first commit and the end of the first load of the view's page.
void watch_first_load(WebKitWebView* view);

}  // namespace nobra::start_trace
