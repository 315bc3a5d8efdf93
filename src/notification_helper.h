// Makes the application the sender of its desktop notifications.
#pragma once

#include "shell/app_handle.h"
#include "src/result.h"

namespace nobra {

// Prepares desktop notifications once per process; later calls return the remembered outcome.
Status ensure_notification_attribution(AppHandle& app);

}  // namespace nobra
