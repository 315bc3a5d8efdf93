/*
 * The forwarding methods here hold the shared lock across both the check of `open_` and the shell
 * call, so they can run side by side while close() has to wait for them.
 */
#include "shell/app_handle_gate.h"

#include <mutex>

namespace nobra {

// The folders are copied up front so they can be answered without a lock, even after close().
AppHandleGate::AppHandleGate(AppHandle& shell)
    : shell_(shell),
      data_dir_(shell.app_data_dir()),
      config_dir_(shell.app_config_dir()),
      cache_dir_(shell.app_cache_dir()) {}

// Must not be called from inside a forwarded call: the thread would wait for its own shared lock.
void AppHandleGate::close() {
  std::unique_lock lock(mutex_);
  open_ = false;
}

void AppHandleGate::emit(std::string_view event, Json payload) {
  std::shared_lock lock(mutex_);
  if (open_) shell_.emit(event, std::move(payload));
}

void AppHandleGate::emit_to(std::string_view window_label, std::string_view event, Json payload) {
  std::shared_lock lock(mutex_);
  if (open_) shell_.emit_to(window_label, event, std::move(payload));
}

void AppHandleGate::run_on_main(std::function<void()> task) {
  std::shared_lock lock(mutex_);
  if (open_) shell_.run_on_main(std::move(task));
}

void AppHandleGate::listen(std::string_view event, std::function<void(const Json&)> handler) {
  std::shared_lock lock(mutex_);
  if (open_) shell_.listen(event, std::move(handler));
}

bool AppHandleGate::has_window(std::string_view label) const {
  std::shared_lock lock(mutex_);
  return open_ && shell_.has_window(label);
}

bool AppHandleGate::show_and_focus(std::string_view label) {
  std::shared_lock lock(mutex_);
  return open_ && shell_.show_and_focus(label);
}

}  // namespace nobra
