#include "src/lib/app_menu.h"

namespace nobra {

Status setup_app_menu(AppHandle& /*app*/) { return {}; }

}  // namespace nobra
