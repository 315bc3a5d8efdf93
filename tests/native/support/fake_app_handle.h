// An AppHandle for tests: records emitted events, hands them to native listeners, and runs
// main-thread tasks at once. Windows are labels the test opens.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/app_handle.h"
#include "support/fake_desktop.h"

namespace nobra::testing {

struct EmittedEvent {
  std::string window;  // empty: every window
  std::string event;
  Json payload;
};

// One mutex guards the recorded events, listeners, windows and focus list, so code under test may
// emit from other threads while a test reads.
class FakeAppHandle : public AppHandle {
 public:
  // With the default empty root the directories below become relative paths such as "data".
  explicit FakeAppHandle(std::filesystem::path root = {}) : root_(std::move(root)) {}

  // Handlers are copied under the lock and run after it is released. The mutex is not recursive,
  // so a handler that emits or listens again would otherwise deadlock.
  void emit(std::string_view event, Json payload) override {
    std::vector<std::function<void(const Json&)>> handlers;
    {
      std::lock_guard lock(mutex_);
      events_.push_back({"", std::string(event), payload});
      if (auto it = listeners_.find(std::string(event)); it != listeners_.end()) {
        handlers = it->second;
      }
    }
    for (const auto& handler : handlers) handler(payload);
  }
  // Only records the event; listeners are not called for events aimed at one window.
  void emit_to(std::string_view window, std::string_view event, Json payload) override {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(window), std::string(event), std::move(payload)});
  }
  // The task runs on the calling thread and has finished when this returns.
  void run_on_main(std::function<void()> task) override { task(); }
  std::filesystem::path app_data_dir() const override { return root_ / "data"; }
  std::filesystem::path app_config_dir() const override { return root_ / "config"; }
  std::filesystem::path app_cache_dir() const override { return root_ / "cache"; }
  FakeDesktop& desktop() override { return desktop_; }
  void listen(std::string_view event, std::function<void(const Json&)> handler) override {
    std::lock_guard lock(mutex_);
    listeners_[std::string(event)].push_back(std::move(handler));
  }
  bool has_window(std::string_view label) const override {
    std::lock_guard lock(mutex_);
    return windows_.contains(std::string(label));
  }
  // An unopened label returns false and leaves no trace in the focus list.
  bool show_and_focus(std::string_view label) override {
    std::lock_guard lock(mutex_);
    if (!windows_.contains(std::string(label))) return false;
    focused_.push_back(std::string(label));
    return true;
  }

  void open_window(const std::string& label) {
    std::lock_guard lock(mutex_);
    windows_.insert(label);
  }
  // Labels given to show_and_focus, in order.
  std::vector<std::string> focused() const {
    std::lock_guard lock(mutex_);
    return focused_;
  }

  // Returns a copy, so a test can walk it while further events arrive.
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
  // Mutable so that the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<EmittedEvent> events_;
  FakeDesktop desktop_;
  // Handlers run in the order they were added and are never removed, so whatever they capture must
  // outlive the last emit.
  std::map<std::string, std::vector<std::function<void(const Json&)>>> listeners_;
  std::set<std::string> windows_;
  std::vector<std::string> focused_;
};

}  // namespace nobra::testing
