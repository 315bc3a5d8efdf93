#include "src/lib/tray.h"

namespace nobra {

Status setup_tray(AppHandle& /*app*/) { return {}; }

}  // namespace nobra
