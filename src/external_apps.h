// Opening local photos in a desktop photo editor. The editor is found among the installed
// desktop entries by its name and started through its entry (`gio launch`), the paths passed as
// an argument vector, never through a shell. The launcher is a seam for tests.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "src/process/child_process.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::external_apps {

inline constexpr const char* kLightroom = "Adobe Lightroom Classic";
inline constexpr const char* kPhotoshop = "Photoshop";
inline constexpr const char* kCaptureOne = "Capture One";

// Starts the application called `app_name` with the paths and reports how the launcher ended: a
// launcher that exits with status 0 started the application. Fails only when the launcher itself
// cannot be started (the system's error text). Blocks until the launcher has exited.
using Launcher = std::function<Result<child_process::Finished>(
    const std::string& app_name, const std::vector<std::string>& paths)>;

// The launcher of the installed desktop: finds the application's desktop entry and runs
// `gio launch <entry> <paths…>`. Without an entry it reports exit status 1 with
// "Unable to find application named '<name>'" on its standard error, as the launcher itself
// would, and runs nothing.
Launcher desktop_launcher();

class EditorLauncher {
 public:
  explicit EditorLauncher(Launcher launcher,
                          std::chrono::milliseconds catalog_pause = std::chrono::seconds(3));

  // The shared launch step: the launch summary, or the failure text with it.
  Result<std::string> open_paths_with_app(const std::string& app_name,
                                          const std::vector<std::string>& paths);

  // The catalog first when given, the photos once it has started and the pause is over.
  Result<std::string> open_paths_in_lightroom(const std::vector<std::string>& paths,
                                              const std::optional<std::string>& catalog);
  Result<std::string> open_paths_in_photoshop(const std::vector<std::string>& paths);
  Result<std::string> open_paths_in_capture_one(const std::vector<std::string>& paths);

 private:
  Launcher launcher_;
  std::chrono::milliseconds catalog_pause_;
};

// The process-wide launcher over the installed desktop. Any thread.
EditorLauncher& editors();

// ["a", "b\"c"]: each path quoted, with its quotes, backslashes and control characters escaped.
std::string path_list(const std::vector<std::string>& paths);

// open -a "App" [paths] -> exit Some(0)\nstdout: …\nstderr: …
std::string launch_summary(const std::string& app_name, const std::vector<std::string>& paths,
                           const child_process::Finished& outcome);

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::external_apps
