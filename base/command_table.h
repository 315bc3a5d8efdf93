// Tables of named commands and their dispatcher: the application's commands, and the operations
// of each shell add-on. A module registers its own commands beside its code, one line each:
//
//   t.add("stat_file", Runs::kTask, bind_args(stat_file, required<Text>("path")));
//
// The dispatcher reads the arguments (base/args.h) and words every bad-argument error; the shell
// answers a name no table holds with "Command {} not found".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/app_handle.h"
#include "base/args.h"
#include "base/command.h"

namespace nobra::commands {

enum class Runs {
  kMain,  // at once, inside the dispatcher, on the main thread
  kTask,  // on a worker; the page is answered when it ends
};

using Respond = std::function<void(Result<Json>)>;

// What a handler gets besides its arguments.
class Call {
 public:
  Call(AppHandle& app, const std::string& window_label, Respond& respond)
      : app(app), window_label(window_label), respond_(respond) {}

  AppHandle& app;
  const std::string& window_label;

  // For an answer that comes later (a panel's response, a worker's end): takes the page's answer
  // function, and what the handler returns is dropped.
  Respond answer_later() {
    later_ = true;
    return std::move(respond_);
  }
  bool answers_later() const { return later_; }

 private:
  Respond& respond_;
  bool later_ = false;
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

// Runs the command of the table named `name` (the request's name, or the operation part of an
// add-on's "prefix.operation"); false when the table has no such command.
bool dispatch_command(const CommandTable& table, std::string_view name, CommandRequest&& request,
                      AppHandle& app);
inline bool dispatch_command(const CommandTable& table, CommandRequest&& request, AppHandle& app) {
  const std::string name = request.name;
  return dispatch_command(table, name, std::move(request), app);
}

// A byte array answer, carried compactly; the page's bridge turns it back into numbers.
Json bytes_value(const std::vector<std::uint8_t>& bytes);

// Turns a module's result into the command's answer: a value, null for none or for a plain
// success, bytes carried compactly.
template <class T>
Result<Json> to_answer(Result<T> result) {
  if (!result) return std::move(result).take_error();
  return Json(std::move(result).value());
}
template <class T>
Result<Json> to_answer(Result<std::optional<T>> result) {
  if (!result) return std::move(result).take_error();
  return result.value() ? Json(std::move(*result.value())) : Json(nullptr);
}
inline Result<Json> to_answer(Result<std::vector<std::uint8_t>> bytes) {
  if (!bytes) return std::move(bytes).take_error();
  return bytes_value(*bytes);
}
inline Result<Json> to_answer(Status status) {
  if (!status) return std::move(status).take_error();
  return Json(nullptr);
}

namespace detail {

template <class T>
struct IsResult : std::false_type {};
template <class T>
struct IsResult<Result<T>> : std::true_type {};

template <class Body>
Result<Json> answer_of(Body&& body) {
  using Returned = std::invoke_result_t<Body&>;
  if constexpr (std::is_void_v<Returned>) {
    body();
    return Json(nullptr);
  } else if constexpr (IsResult<Returned>::value) {
    return to_answer(body());
  } else {
    return Json(body());
  }
}

}  // namespace detail

// A handler that reads the arguments in the order given and calls `function` with them, preceded
// by the AppHandle or the Call when it asks for one; the first bad argument is the answer.
template <class Function, class... Specs>
Handler bind_args(Function function, Specs... specs) {
  return [function = std::move(function), specs...](const args::ArgReader& reader,
                                                    Call& call) -> Result<Json> {
    return args::with_args(
        reader,
        [&](typename Specs::Type... values) -> Result<Json> {
          if constexpr (std::is_invocable_v<const Function&, AppHandle&, typename Specs::Type...>) {
            return detail::answer_of([&] { return function(call.app, std::move(values)...); });
          } else if constexpr (std::is_invocable_v<const Function&, Call&,
                                                   typename Specs::Type...>) {
            return detail::answer_of([&] { return function(call, std::move(values)...); });
          } else {
            return detail::answer_of([&] { return function(std::move(values)...); });
          }
        },
        specs...);
  };
}

// The names a module's register_commands uses: `using namespace commands::registering;`.
namespace registering {
using args::Bytes;
using args::optional;
using args::required;
using args::Text;
using args::Texts;
using commands::bind_args;
using commands::CommandTable;
using commands::Runs;
}  // namespace registering

}  // namespace nobra::commands
