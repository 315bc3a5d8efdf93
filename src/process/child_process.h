// Runs a program with an argument vector (never through a shell), with a time limit.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "base/result.h"

namespace nobra::child_process {

struct Finished {
  bool timed_out = false;  // killed when it outlived its limit
  bool exited = false;     // ended by itself with exit_code; otherwise killed by `signal`
  int exit_code = 0;
  int signal = 0;
  std::string standard_output;
  std::string standard_error;

  bool succeeded() const { return !timed_out && exited && exit_code == 0; }
  // "exit status: 1", "signal: 9 (SIGKILL)" or "timed out".
  std::string status_text() const;
};

// Runs argv[0], found through PATH, with empty standard input and no other inherited
// descriptors; its output and error are captured (the first 64 KiB of each). The program's exit
// ends the run, even when something it started still holds its output open. The program is
// killed once `limit` has passed, and the kernel kills it when this process dies in any way
// (a crash included), so it never outlives the application. Fails with the system's error text when
// the program cannot be started.
Result<Finished> run(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

// Kills every program run() has started and not yet seen end, and any it starts from now on
// (the application is quitting). The run() calls then end with the signal as their outcome.
void kill_all();

}  // namespace nobra::child_process
