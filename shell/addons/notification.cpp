// The notification-permission add-on: "notification.is_permission_granted". Desktop notices go
// through the freedesktop notification service, which asks no permission of its own, so the
// answer is yes. The page's own request through the web view is answered in window.cpp.
#include "shell/addons/addons.h"

namespace nobra::addons {

namespace {

class NotificationAddon final : public Addon {
 public:
  std::string_view name() const override { return "notification"; }

  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    t.add("is_permission_granted", Runs::kMain, bind_args([] { return true; }));
  }
};

}  // namespace

std::unique_ptr<Addon> notification() { return std::make_unique<NotificationAddon>(); }

}  // namespace nobra::addons
