// A shell add-on: a facility the page reaches by prefixed command names ("store.get").
#pragma once

#include <string_view>

#include "shell/command.h"
#include "src/result.h"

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
  // Handles "<name>.<operation>" and answers through request.respond, now or later. False when
  // the add-on has no such operation.
  virtual bool handle(std::string_view /*operation*/, CommandRequest& /*request*/,
                      AppHandle& /*app*/) {
    return false;
  }
};

}  // namespace nobra
