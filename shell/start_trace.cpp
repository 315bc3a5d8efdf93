/*
 * Appends timing marks to a single trace file opened on first use: mark() writes one line, and
 * watch_first_load() connects a view's load events to it until the first load ends.
 */
#include "shell/start_trace.h"

#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace nobra::start_trace {

namespace {

FILE* trace_file() {
  // Runs once, so later changes to the environment go unnoticed. A failed open turns tracing off
  // just as an unset or empty variable does.
  static FILE* file = [] {
    const char* path = std::getenv("NOBRA_START_TRACE");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  return file;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) noexcept {
  if (event == WEBKIT_LOAD_COMMITTED) mark("page committed");
  if (event != WEBKIT_LOAD_FINISHED) return;
  mark("page loaded");
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_load_changed), nullptr);
}

}  // namespace

void mark(std::string_view milestone) {
  FILE* file = trace_file();
  if (!file) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // For example, 12 s and 345678900 ns give 12345.6789, printed as 12345.679.
  const double ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  std::fprintf(file, "%.*s\t%.3f\n", static_cast<int>(milestone.size()), milestone.data(), ms);
  std::fflush(file);
}

void watch_first_load(WebKitWebView* view) {
  if (!trace_file()) return;
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
}

}  // namespace nobra::start_trace
