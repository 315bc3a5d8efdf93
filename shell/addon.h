// A shell add-on: a facility the page reaches by prefixed command names ("store.get").
#pragma once

#include <string_view>

#include "base/command_table.h"
#include "base/result.h"

namespace nobra {

class AppHandle;
class ShellHost;

class Addon {
 public:
  virtual ~Addon() = default;
  // The add-on's name, also the prefix of its commands.
  virtual std::string_view name() const = 0;
  // Called once on the main thread when the event loop is ready, before any window exists.
  // A failure ends the process. The host outlives the add-on.
  virtual Status init(AppHandle& /*app*/, ShellHost& /*host*/) { return {}; }
  // Adds the add-on's operations ("get" answers "store.get") to its table; called once, after
  // init. The dispatcher reads the arguments and words their errors; an operation the table does
  // not hold is "Command {} not found".
  virtual void register_operations(commands::CommandTable& /*t*/) {}
};

}  // namespace nobra
