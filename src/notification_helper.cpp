#include "src/notification_helper.h"

namespace nobra {

Status ensure_notification_attribution(AppHandle& /*app*/) { return {}; }

}  // namespace nobra
