// The handlers of the application's commands, one function per command, and the one place that
// lists them in table order.
#pragma once

#include "src/lib/commands.h"

namespace nobra::commands {

void register_application_commands(CommandTable& table);

}  // namespace nobra::commands
