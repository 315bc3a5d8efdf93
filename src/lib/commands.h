// The application's command table and its dispatcher.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app_handle.h"
#include "shell/command.h"
#include "src/lib/args.h"

namespace nobra::commands {

enum class Runs {
  kMain,  // at once, inside the dispatcher, on the main thread
  kTask,  // on a worker; the page is answered when it ends
};

// What a handler gets besides its arguments.
struct Call {
  AppHandle& app;
  const std::string& window_label;
};

using Handler = std::function<Result<Json>(const args::ArgReader&, Call&)>;

struct Command {
  std::string name;
  Runs runs;
  Handler handler;
};

class CommandTable {
 public:
  // Adds a command; a name added twice is a programming error and aborts.
  void add(std::string name, Runs runs, Handler handler);
  const Command* find(std::string_view name) const;
  const std::vector<Command>& all() const { return commands_; }

 private:
  std::vector<Command> commands_;
};

// The application's commands, built once.
const CommandTable& application_commands();

// Runs a command of the table; false when the name is not one of them (the shell then answers
// "Command {} not found").
bool dispatch_command(CommandRequest&& request, AppHandle& app);
bool dispatch_command(const CommandTable& table, CommandRequest&& request, AppHandle& app);

// A byte array answer, carried compactly; the page's bridge turns it back into numbers.
Json bytes_value(const std::vector<std::uint8_t>& bytes);

// Turns a module's result into the command's answer.
template <class T>
Result<Json> to_answer(Result<T> result) {
  if (!result) return std::move(result).take_error();
  return Json(std::move(result).value());
}
inline Result<Json> to_answer(Status status) {
  if (!status) return std::move(status).take_error();
  return Json(nullptr);
}

}  // namespace nobra::commands
