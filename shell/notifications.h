// Desktop notifications through the freedesktop Notifications service on the session bus,
// called asynchronously. Main thread only.
#pragma once

#include <functional>

#include "base/desktop.h"

namespace nobra {

// Posts the notification; `done` gets success once the service accepted it, or the D-Bus error.
void post_desktop_notification(const DesktopNotification& notification,
                               std::function<void(Status)> done);

}  // namespace nobra
