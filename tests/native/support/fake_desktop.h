// A Desktop for tests: windows are labels with a visibility, and every request is recorded.
// File panels and notifications wait for the test to answer (or drop) them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/desktop.h"

namespace nobra::testing {

// Keeps the whole desktop state in memory behind one mutex, so the code under test and the test
// can call it from different threads. Show, focus and hide requests pass through record(), which
// logs them and updates known windows, while the exit status, menu bar and tray each keep just the
// latest value. File panels queue up until next_panel() hands them over together with their
// callbacks. A window must be added with add_window() before show or hide can change its
// visibility.
class FakeDesktop : public Desktop {
 public:
  struct OpenedPanel {
    FilePanel panel;
    std::function<void(PanelAnswer)> done;
  };
  struct PostedNotification {
    DesktopNotification notification;
    std::function<void(Status)> done;
  };

  std::string identifier() const override { return "com.nobra.desktop"; }

  bool has_window(const std::string& label) override {
    std::lock_guard lock(mutex_);
    return windows_.contains(label);
  }
  void show_window(const std::string& label) override { record("show " + label, true); }
  // The empty optional means that focusing is logged but leaves the stored visibility as it is.
  void focus_window(const std::string& label) override { record("focus " + label, {}); }
  void hide_window(const std::string& label) override { record("hide " + label, false); }
  std::optional<bool> window_visible(const std::string& label) override {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(label);
    // An unknown label gives no value, which differs from false for a known but hidden window.
    if (it == windows_.end()) return std::nullopt;
    return it->second;
  }
  void exit(int status) override {
    std::lock_guard lock(mutex_);
    exit_status_ = status;
  }
  Status install_menu_bar(const MenuBar& menu,
                          std::function<void(std::string_view)> on_item) override {
    std::lock_guard lock(mutex_);
    menu_bar_ = menu;
    on_menu_item_ = std::move(on_item);
    return {};
  }
  Status install_tray(TrayIcon tray) override {
    std::lock_guard lock(mutex_);
    tray_ = std::move(tray);
    return {};
  }
  void open_file_panel(const FilePanel& panel, std::function<void(PanelAnswer)> done) override {
    std::lock_guard lock(mutex_);
    panels_.push_back({panel, std::move(done)});
    changed_.notify_all();
  }
  void post_notification(const DesktopNotification& notification,
                         std::function<void(Status)> done) override {
    std::lock_guard lock(mutex_);
    if (notification_outcome_) {
      done(*notification_outcome_);
      // The callback has already run here, so a null one is stored in its place.
      notifications_.push_back({notification, nullptr});
    } else {
      notifications_.push_back({notification, std::move(done)});
    }
    changed_.notify_all();
  }

  // Test side.
  void add_window(const std::string& label, bool visible = true) {
    std::lock_guard lock(mutex_);
    windows_[label] = visible;
  }
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::optional<int> exit_status() const {
    std::lock_guard lock(mutex_);
    return exit_status_;
  }
  MenuBar menu_bar() const {
    std::lock_guard lock(mutex_);
    return menu_bar_;
  }
  std::function<void(std::string_view)> menu_handler() const {
    std::lock_guard lock(mutex_);
    return on_menu_item_;
  }
  TrayIcon tray() const {
    std::lock_guard lock(mutex_);
    return tray_;
  }
  // Answers every posted notification at once with this outcome.
  void answer_notifications_with(Status outcome) {
    std::lock_guard lock(mutex_);
    // Applies to notifications posted from now on; earlier ones keep their stored callback.
    notification_outcome_ = std::move(outcome);
  }
  std::vector<DesktopNotification> notifications() const {
    std::lock_guard lock(mutex_);
    std::vector<DesktopNotification> out;
    for (const auto& n : notifications_) out.push_back(n.notification);
    return out;
  }

  // Waits for the next panel that was opened and takes it; none when none opens in time.
  std::optional<OpenedPanel> next_panel(
      std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) {
    std::unique_lock lock(mutex_);
    // Waiting releases the mutex so that open_file_panel() can push. Notifications signal the same
    // condition variable, so the predicate looks for a panel after each wake-up; one already
    // queued is returned without waiting.
    if (!changed_.wait_for(lock, wait, [&] { return !panels_.empty(); })) {
      return std::nullopt;
    }
    OpenedPanel panel = std::move(panels_.front());
    panels_.pop_front();
    return panel;
  }

 private:
  void record(std::string call, std::optional<bool> visible) {
    std::lock_guard lock(mutex_);
    // Cuts at the first space only, so "show main window" gives the label "main window". An
    // unknown label is logged but not added to the windows.
    auto label = call.substr(call.find(' ') + 1);
    if (visible && windows_.contains(label)) windows_[label] = *visible;
    calls_.push_back(std::move(call));
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, bool> windows_;
  std::vector<std::string> calls_;
  // Empty until exit() is called, so a status of 0 can be told from no exit at all.
  std::optional<int> exit_status_;
  MenuBar menu_bar_;
  std::function<void(std::string_view)> on_menu_item_;
  TrayIcon tray_;
  std::deque<OpenedPanel> panels_;
  std::vector<PostedNotification> notifications_;
  std::optional<Status> notification_outcome_;
};

}  // namespace nobra::testing
