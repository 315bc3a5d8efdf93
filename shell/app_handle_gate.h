// The application handle that command tasks and add-ons hold. It forwards to the running shell
// until the shell closes it at quit; from then on every call does nothing, so work that
// outlives the windows (a transfer ending after Quit) never reaches a destroyed shell.
//
// Thread contract: as AppHandle. close() runs on the main thread and waits for forwarded calls
// in progress on other threads to return.
#pragma once

#include <shared_mutex>

#include "base/app_handle.h"

namespace nobra {

class AppHandleGate final : public AppHandle {
 public:
  explicit AppHandleGate(AppHandle& shell);
  AppHandleGate(const AppHandleGate&) = delete;
  AppHandleGate& operator=(const AppHandleGate&) = delete;

  // After this returns, no call reaches the shell again.
  void close();

  void emit(std::string_view event, Json payload) override;
  void emit_to(std::string_view window_label, std::string_view event, Json payload) override;
  void run_on_main(std::function<void()> task) override;
  void listen(std::string_view event, std::function<void(const Json&)> handler) override;
  bool has_window(std::string_view label) const override;
  bool show_and_focus(std::string_view label) override;
  std::filesystem::path app_data_dir() const override { return data_dir_; }
  std::filesystem::path app_config_dir() const override { return config_dir_; }
  std::filesystem::path app_cache_dir() const override { return cache_dir_; }
  // Main thread, while the windows exist (the main loop runs nothing after close()).
  Desktop& desktop() override { return shell_.desktop(); }

 private:
  AppHandle& shell_;
  const std::filesystem::path data_dir_;
  const std::filesystem::path config_dir_;
  const std::filesystem::path cache_dir_;
  mutable std::shared_mutex mutex_;
  bool open_ = true;  // guarded by mutex_
};

}  // namespace nobra
