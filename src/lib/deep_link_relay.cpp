#include "src/lib/deep_link_relay.h"

namespace nobra {

void start_deep_link_relay(AppHandle& /*app*/) {}

}  // namespace nobra
