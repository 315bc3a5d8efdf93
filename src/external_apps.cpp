/*
 * Turns a request to open photos in an editor into one or two launcher runs and a text telling how
 * they went. A command reaches the shared EditorLauncher, whose per-editor methods funnel into
 * open_paths_with_app; that calls the stored Launcher, then builds a summary that is logged and
 * returned, on its own or inside the error. The desktop launcher looks up the application's entry
 * and runs a child process, blocking the calling thread meanwhile.
 */
#include "src/external_apps.h"
#include "base/command_table.h"
#include "base/log.h"
#include "src/http/http.h"

#include <cstdio>
#include <thread>

#include "src/files/desktop_entries.h"
#include "src/files/os_error.h"

namespace nobra::external_apps {

namespace {

// `gio launch` hands the entry to the desktop and returns; a launcher that hangs is stopped.
constexpr std::chrono::seconds kLauncherLimit(60);

// Decodes before trimming, so the search runs over repaired text. Blank output gives an empty
// string; "\n ok \n" gives "ok", with first = 2 and last = 3, hence the + 1 in the length.
std::string trimmed_text(const std::string& bytes) {
  std::string text = http::utf8_lossy(bytes);
  const char* blanks = " \t\n\r\f\v";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

void append_escaped(std::string& out, const std::string& path) {
  out += '"';
  for (char c : http::utf8_lossy(path)) {
    // Compared as unsigned: where char is signed, a UTF-8 byte such as 0xC3 would be negative,
    // pass the < 0x20 test and be escaped instead of copied through.
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          char escaped[12];
          std::snprintf(escaped, sizeof escaped, "\\u{%x}", byte);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// A path the launcher could take for an option is made relative to the working folder.
std::string as_argument(const std::string& path) {
  // "-a.jpg" becomes "./-a.jpg", which names the same file; an empty path passes unchanged, since
  // front() needs a character.
  return !path.empty() && path.front() == '-' ? "./" + path : path;
}

}  // namespace

std::string path_list(const std::vector<std::string>& paths) {
  std::string out = "[";
  for (size_t i = 0; i < paths.size(); ++i) {
    if (i > 0) out += ", ";
    append_escaped(out, paths[i]);
  }
  return out + "]";
}

std::string launch_summary(const std::string& app_name, const std::vector<std::string>& paths,
                           const child_process::Finished& outcome) {
  // The exit code is read just when the process exited by itself; otherwise the summary says None.
  std::string code = outcome.exited ? "Some(" + std::to_string(outcome.exit_code) + ")" : "None";
  return "open -a \"" + app_name + "\" " + path_list(paths) + " -> exit " + code +
         "\nstdout: " + trimmed_text(outcome.standard_output) +
         "\nstderr: " + trimmed_text(outcome.standard_error);
}

Launcher desktop_launcher() {
  return [](const std::string& app_name,
            const std::vector<std::string>& paths) -> Result<child_process::Finished> {
    auto entry = desktop_entries::find_application(app_name, desktop_entries::data_dirs());
    if (!entry) {
      // A missing entry is reported as a finished run, not an error, so open_paths_with_app still
      // builds its summary and this text shows up under stderr.
      child_process::Finished missing;
      missing.exited = true;
      missing.exit_code = 1;
      missing.standard_error = "Unable to find application named '" + app_name + "'";
      return missing;
    }
    std::vector<std::string> argv{"gio", "launch", entry->string()};
    for (const auto& path : paths) argv.push_back(as_argument(path));
    return child_process::run(argv, kLauncherLimit);
  };
}

EditorLauncher::EditorLauncher(Launcher launcher, std::chrono::milliseconds catalog_pause)
    : launcher_(std::move(launcher)), catalog_pause_(catalog_pause) {}

// A launcher that could not start gives an error without a summary; one that ran but did not
// succeed gives an error ending in the summary, which holds the exit status and both outputs.
Result<std::string> EditorLauncher::open_paths_with_app(const std::string& app_name,
                                                        const std::vector<std::string>& paths) {
  if (paths.empty()) return make_error("No files to open");
  log("external_apps", "running: open -a \"", app_name, "\" ", path_list(paths));
  auto outcome = launcher_(app_name, paths);
  if (!outcome) return make_error("Failed to launch " + app_name + ": " + outcome.error());
  std::string summary = launch_summary(app_name, paths, *outcome);
  log("external_apps", summary);
  if (outcome->succeeded()) return summary;
  return make_error(app_name + " not found. Make sure it's installed in Applications.\n" + summary);
}

Result<std::string> EditorLauncher::open_paths_in_lightroom(
    const std::vector<std::string>& paths, const std::optional<std::string>& catalog) {
  // Checked before the catalog step too, or an empty request would open the catalog and wait
  // before failing.
  if (paths.empty()) return make_error("No files to open");
  if (catalog) {
    auto opened = open_paths_with_app(kLightroom, {*catalog});
    // A failed catalog launch ends the call before the pause, and the photos are not sent. After a
    // successful one its summary is dropped: the caller gets that of the photo launch.
    if (!opened) return opened;
    // Lightroom opens the catalog before it can take photos.
    std::this_thread::sleep_for(catalog_pause_);
  }
  return open_paths_with_app(kLightroom, paths);
}

Result<std::string> EditorLauncher::open_paths_in_photoshop(const std::vector<std::string>& paths) {
  return open_paths_with_app(kPhotoshop, paths);
}

Result<std::string> EditorLauncher::open_paths_in_capture_one(
    const std::vector<std::string>& paths) {
  return open_paths_with_app(kCaptureOne, paths);
}

EditorLauncher& editors() {
  // Built once, on the first call, even if threads race for it; the pause keeps its default from
  // the header.
  static EditorLauncher launcher(desktop_launcher());
  return launcher;
}

// The handlers call editors() when a command runs, so registering them does not build the
// launcher.
void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  t.add("open_paths_in_lightroom", Runs::kTask,
        bind_args(
            [](const Texts& paths, const std::optional<Text>& catalog) {
              return editors().open_paths_in_lightroom(paths, catalog);
            },
            required<Texts>("paths"), optional<Text>("catalog")));
  t.add("open_paths_in_photoshop", Runs::kTask,
        bind_args([](const Texts& paths) { return editors().open_paths_in_photoshop(paths); },
                  required<Texts>("paths")));
  t.add("open_paths_in_capture_one", Runs::kTask,
        bind_args([](const Texts& paths) { return editors().open_paths_in_capture_one(paths); },
                  required<Texts>("paths")));
}

}  // namespace nobra::external_apps
