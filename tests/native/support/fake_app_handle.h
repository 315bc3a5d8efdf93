// An AppHandle for tests: records emitted events and runs main-thread tasks at once.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "shell/app_handle.h"
#include "support/fake_desktop.h"

namespace nobra::testing {

struct EmittedEvent {
  std::string window;  // empty: every window
  std::string event;
  Json payload;
};

class FakeAppHandle : public AppHandle {
 public:
  explicit FakeAppHandle(std::filesystem::path root = {}) : root_(std::move(root)) {}

  void emit(std::string_view event, Json payload) override {
    std::lock_guard lock(mutex_);
    events_.push_back({"", std::string(event), std::move(payload)});
  }
  void emit_to(std::string_view window, std::string_view event, Json payload) override {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(window), std::string(event), std::move(payload)});
  }
  void run_on_main(std::function<void()> task) override { task(); }
  std::filesystem::path app_data_dir() const override { return root_ / "data"; }
  std::filesystem::path app_config_dir() const override { return root_ / "config"; }
  std::filesystem::path app_cache_dir() const override { return root_ / "cache"; }
  FakeDesktop& desktop() override { return desktop_; }

  std::vector<EmittedEvent> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<Json> payloads(std::string_view event) const {
    std::lock_guard lock(mutex_);
    std::vector<Json> out;
    for (const auto& e : events_) {
      if (e.event == event) out.push_back(e.payload);
    }
    return out;
  }

 private:
  std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::vector<EmittedEvent> events_;
  FakeDesktop desktop_;
};

}  // namespace nobra::testing
