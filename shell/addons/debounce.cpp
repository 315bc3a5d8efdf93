/*
 * Keeps at most one GLib timer pending: each schedule drops the previous one, so a burst leads to
 * a single run.
 */
#include "shell/addons/debounce.h"

#include <glib.h>

namespace nobra::addons {

void Debounce::schedule() {
  cancel();
  timer_ = g_timeout_add(
      delay_ms_,
      [](gpointer self) noexcept -> gboolean {
        auto* debounce = static_cast<Debounce*>(self);
        // Cleared before the action runs, so the action may call schedule without cancel removing
        // this timer's id.
        debounce->timer_ = 0;
        debounce->action_();
        return G_SOURCE_REMOVE;
      },
      this);
}

void Debounce::cancel() {
  if (timer_) g_source_remove(timer_);
  timer_ = 0;
}

}  // namespace nobra::addons
