#include "src/lib/commands.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "shell/task_pool.h"
#include "src/base64.h"
#include "src/lib/command_handlers.h"

namespace nobra::commands {

void CommandTable::add(std::string name, Runs runs, Handler handler) {
  if (find(name)) {
    std::fprintf(stderr, "[commands] command %s registered twice\n", name.c_str());
    std::abort();
  }
  commands_.push_back({std::move(name), runs, std::move(handler)});
}

const Command* CommandTable::find(std::string_view name) const {
  for (const auto& command : commands_) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

const CommandTable& application_commands() {
  static const CommandTable table = [] {
    CommandTable t;
    register_application_commands(t);
    return t;
  }();
  return table;
}

namespace {

Result<Json> run_handler(const Command& command, CommandRequest& request, AppHandle& app) noexcept {
  try {
    args::ArgReader reader(command.name, request.args, &request.buffers);
    Call call{app, request.window_label};
    return command.handler(reader, call);
  } catch (const std::exception& e) {
    return make_error(command.name + " failed: " + e.what());
  } catch (...) {
    return make_error(command.name + " failed");
  }
}

}  // namespace

bool dispatch_command(const CommandTable& table, CommandRequest&& request, AppHandle& app) {
  const Command* command = table.find(request.name);
  if (!command) return false;
  if (command->runs == Runs::kMain) {
    request.respond(run_handler(*command, request, app));
    return true;
  }
  auto shared = std::make_shared<CommandRequest>(std::move(request));
  TaskPool::commands().spawn(
      [command, shared, &app] { shared->respond(run_handler(*command, *shared, app)); });
  return true;
}

bool dispatch_command(CommandRequest&& request, AppHandle& app) {
  return dispatch_command(application_commands(), std::move(request), app);
}

Json bytes_value(const std::vector<std::uint8_t>& bytes) {
  return Json{{"$bytes", base64::encode(bytes)}};
}

}  // namespace nobra::commands
