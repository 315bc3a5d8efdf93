/*
 * Keeps commands by name and runs the one a request names, at once or as a pool task.
 * run_handler() lays an ArgReader and a Call over the request, turns exceptions into error
 * answers, and responds itself unless the handler called answer_later(). Queued tasks hold a
 * pointer into the table's vector, so the table must outlive them and take no additions meanwhile,
 * as growth could move the commands.
 */
#include "base/command_table.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "base/base64.h"
#include "base/log.h"
#include "base/task_pool.h"

namespace nobra::commands {

void CommandTable::add(std::string name, Runs runs, Handler handler) {
  if (find(name)) {
    log("commands", "command ", name, " registered twice");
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

namespace {

// Runs the handler and answers, unless the handler took the answer to give it later.
void run_handler(const Command& command, CommandRequest& request, AppHandle& app) noexcept {
  Call call(app, request.window_label, request.respond);
  Result<Json> answer = make_error("");
  try {
    args::ArgReader reader(request.name, request.args, &request.buffers);
    answer = command.handler(reader, call);
  } catch (const std::exception& e) {
    answer = make_error(request.name + " failed: " + e.what());
  } catch (...) {
    answer = make_error(request.name + " failed");
  }
  if (!call.answers_later()) request.respond(std::move(answer));
}

}  // namespace

bool dispatch_command(const CommandTable& table, std::string_view name, CommandRequest&& request,
                      AppHandle& app) {
  const Command* command = table.find(name);
  if (!command) return false;
  if (command->runs == Runs::kMain) {
    run_handler(*command, request, app);
    return true;
  }
  // The task can run after this call has returned, and run_handler() works through references into
  // the request, so the task shares ownership of it.
  auto shared = std::make_shared<CommandRequest>(std::move(request));
  TaskPool::commands().spawn([command, shared, &app] { run_handler(*command, *shared, app); });
  return true;
}

Json bytes_value(const std::vector<std::uint8_t>& bytes) {
  return Json{{"$bytes", base64::encode(bytes)}};
}

}  // namespace nobra::commands
