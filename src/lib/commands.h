// The application's command table, put together from the modules' register_commands, and its
// dispatcher.
#pragma once

#include "base/command_table.h"

namespace nobra::commands {

// The application's commands, built once.
const CommandTable& application_commands();

// Runs a command of the table; false when the name is not one of them (the shell then answers
// "Command {} not found").
bool dispatch_command(CommandRequest&& request, AppHandle& app);

}  // namespace nobra::commands
