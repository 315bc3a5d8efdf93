// Runs a program with an argument vector (never through a shell) and collects what it wrote.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/result.h"

namespace nobra {

struct ChildOutcome {
  int raw_status = 0;            // as waitpid reports it
  std::optional<int> exit_code;  // none when a signal ended the program
  std::string stdout_text;       // bytes as written
  std::string stderr_text;
};

// Starts argv[0] (searched in PATH) with the arguments, waits for it to exit and collects both
// outputs. Fails with the system's error text when the program cannot be started. Blocks.
Result<ChildOutcome> run_child(const std::vector<std::string>& argv);

}  // namespace nobra
