/*
 * Moves a callable to the main loop: dispatch_to_main puts it on the heap, a GLib source runs it
 * once, and the source's destroy callback deletes it.
 */
#include "shell/main_thread.h"

#include "base/log.h"

#include <glib.h>

#include <cstdio>
#include <exception>

namespace nobra {

namespace {

gboolean run_task(gpointer data) noexcept {
  // An exception must not unwind into GLib's C frames, so it ends in the log.
  try {
    (*static_cast<std::function<void()>*>(data))();
  } catch (const std::exception& e) {
    log("shell", "main-thread task failed: ", e.what());
  } catch (...) {
    log("shell", "main-thread task failed");
  }
  return G_SOURCE_REMOVE;
}

void delete_task(gpointer data) noexcept { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void dispatch_to_main(std::function<void()> task) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_task, new std::function<void()>(std::move(task)),
                  delete_task);
}

}  // namespace nobra
