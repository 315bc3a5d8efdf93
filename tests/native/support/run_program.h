// Runs a program to its end and collects its exit status and its output (standard output, then
// standard error), for tests that check what a whole program or tool does.
#pragma once

#include <glib.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace nobra::testing {

struct ProgramOutcome {
  int status = -1;  // the exit status; -1 when it did not exit normally or could not start
  std::string output;
};

// `env` is the whole environment (null: this process's); the program is looked up in PATH.
inline ProgramOutcome run_program(std::vector<std::string> args, const char* cwd = nullptr,
                                  gchar** env = nullptr) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ProgramOutcome outcome;
  gchar* out = nullptr;
  gchar* err = nullptr;
  GError* error = nullptr;
  int wait_status = 0;
  if (g_spawn_sync(cwd, argv.data(), env, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err,
                   &wait_status, &error)) {
    outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    outcome.output = std::string(out ? out : "") + (err ? err : "");
  } else {
    outcome.output = error->message;
    g_clear_error(&error);
  }
  g_free(out);
  g_free(err);
  return outcome;
}

}  // namespace nobra::testing
