// A command the page invoked, as the application's dispatcher sees it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/result.h"

namespace nobra {

class AppHandle;

struct CommandRequest {
  std::string name;
  Json args;                 // the call's argument object
  std::string window_label;  // the calling window
  // Answers the page. Callable once, from any thread; the answer is delivered on the main thread.
  std::function<void(Result<Json>)> respond;
  // Large byte arrays the page sent beside the JSON (as typed arrays); an argument refers to
  // one as {"$buffer": index}.
  std::vector<std::vector<std::uint8_t>> buffers;
};

// Returns false when the name is not one of the application's commands; the shell then rejects
// the call with "Command {} not found".
using CommandHandler = std::function<bool(CommandRequest&&, AppHandle&)>;

}  // namespace nobra
