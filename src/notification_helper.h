// Desktop notifications attributed to the application. The attribution is a desktop entry with
// the application's icon, written afresh at every start into the per-user data folder
// ("notification-helper") and registered in the user's applications folder, so notification
// services can show the application's name and icon for the "desktop-entry" hint every
// notification carries.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/app_handle.h"
#include "base/result.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra {

// Prepares the attribution once per process; every call returns the remembered outcome. A failure
// is not retried before the next start. Any thread.
Status ensure_notification_attribution(AppHandle& app);

// Posts a notification titled `title` with `body` when it is given and not empty, and waits for the
// notification service to accept it. The attribution's outcome is ignored: a notification is
// posted either way. Call from a worker, never from the main thread.
Status show_desktop_notification(AppHandle& app, const std::string& title,
                                 const std::optional<std::string>& body);

namespace notification_helper {

inline constexpr const char* kProductName = "Nobra";
// Marks the entries this module writes, so an entry of an installed package is never replaced.
inline constexpr const char* kMarker = "X-Nobra-Notification-Helper=true";

struct HelperPaths {
  std::filesystem::path folder;         // <data>/notification-helper
  std::filesystem::path desktop_entry;  // <folder>/<identifier>.desktop
  std::filesystem::path icon;           // <folder>/<identifier>.png
};

HelperPaths helper_paths(const std::filesystem::path& app_data_dir, const std::string& identifier);

// The desktop entry's text.
std::string desktop_entry_text(const std::string& executable, const std::filesystem::path& icon);

// Writes the entry and the icon, replacing what is there; the first failure ends it.
Status write_helper(const HelperPaths& paths, const std::string& executable);

// Puts the entry into `applications_dir` unless an entry of the same name exists there that this
// module did not write, or one exists in a system data folder (an installed package's entry
// attributes the notifications already). Failures are ignored.
void register_helper(const HelperPaths& paths, const std::string& identifier,
                     const std::filesystem::path& applications_dir,
                     const std::vector<std::filesystem::path>& system_data_dirs);

// The system data folders of the desktop (XDG_DATA_DIRS, else /usr/local/share and /usr/share).
std::vector<std::filesystem::path> system_data_dirs();

// An outcome computed once, on the first call; concurrent first callers wait for it.
class OnceOutcome {
 public:
  Status get(const std::function<Status()>& prepare);

 private:
  std::once_flag once_;
  std::optional<Status> outcome_;
};

// The attribution and the posting with their remembered outcome; the functions above use one
// for the whole process.
class Notifier {
 public:
  Status ensure_attribution(AppHandle& app);
  Status show(AppHandle& app, const std::string& title, const std::optional<std::string>& body);

 private:
  OnceOutcome attribution_;
};

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace notification_helper

}  // namespace nobra
