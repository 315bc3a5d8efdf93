/*
 * Gives desktop notifications a name and icon, and posts them. Preparation writes a desktop entry
 * and an icon into the app data folder, then copies the entry to the user's applications folder
 * unless another entry should win. OnceOutcome runs this once per Notifier and keeps the result,
 * which start-up and later notifications share through one static instance. Showing a notification
 * goes through the main thread while the caller waits, so show must run on a different thread.
 */
#include "src/notification_helper.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <system_error>

#include "base/command_table.h"
#include "base/desktop.h"
#include "src/export.h"
#include "src/icons.h"

namespace nobra {

namespace notification_helper {

namespace {

namespace fs = std::filesystem;

// A desktop entry's string value: backslash, line ends and tabs escaped.
std::string escape_value(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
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
      default:
        out += c;
    }
  }
  return out;
}

// One quoted argument of an Exec line: quoted, with its reserved characters escaped, "%"
// doubled, then escaped as a string value.
std::string exec_argument(const std::string& argument) {
  // Both escaping layers apply in turn: a$b is first quoted as "a\$b", then stored as "a\\$b". A
  // reader undoes them in the opposite order, so the string escaping must come last. A percent
  // sign is doubled because a single one starts a field code.
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return escape_value(quoted);
}

std::string executable_path() {
  std::error_code ec;
  // If the link cannot be read, the bare name is used, which is then looked up on PATH.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("nobra") : exe.string();
}

std::vector<std::uint8_t> text_bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Compares whole lines, so the marker must stand alone on its line, as desktop_entry_text writes
// it. A file that cannot be opened yields no lines and counts as someone else's.
bool written_by_us(const fs::path& entry) {
  std::ifstream in(entry);
  std::string line;
  while (std::getline(in, line)) {
    if (line == kMarker) return true;
  }
  return false;
}

}  // namespace

HelperPaths helper_paths(const fs::path& app_data_dir, const std::string& identifier) {
  fs::path folder = app_data_dir / "notification-helper";
  // The suffix is appended as text, because replace_extension would cut an identifier such as
  // "org.example.app" to "org.example".
  return {folder, folder / (identifier + ".desktop"), folder / (identifier + ".png")};
}

std::string desktop_entry_text(const std::string& executable, const fs::path& icon) {
  std::ostringstream out;
  out << "[Desktop Entry]\n"
      << "Type=Application\n"
      << "Version=1.0\n"
      << "Name=" << kProductName << "\n"
      << "Exec=" << exec_argument(executable) << "\n"
      << "Icon=" << escape_value(icon.string()) << "\n"
      << "Terminal=false\n"
      << "NoDisplay=true\n"
      << kMarker << "\n";
  return out.str();
}

// The entry names the icon's path before the icon exists. If writing the entry fails, the icon is
// not attempted.
Status write_helper(const HelperPaths& paths, const std::string& executable) {
  auto icon = icons::app_icon_png();
  if (Status entry = file_export::write_binary_file(
          paths.desktop_entry.string(), text_bytes(desktop_entry_text(executable, paths.icon)));
      !entry) {
    return entry;
  }
  return file_export::write_binary_file(paths.icon.string(),
                                        std::vector<std::uint8_t>(icon.begin(), icon.end()));
}

// Reads the entry back from disk, so write_helper must have succeeded first. Failures stay silent:
// the helper files are already in place, and the outcome of the copy is not reported.
void register_helper(const HelperPaths& paths, const std::string& identifier,
                     const fs::path& applications_dir,
                     const std::vector<fs::path>& system_data_dirs) {
  const std::string name = identifier + ".desktop";
  std::error_code ec;
  for (const auto& dir : system_data_dirs) {
    // A system-wide entry wins; a per-user file with the same name would hide it.
    if (fs::exists(dir / "applications" / name, ec)) return;
  }
  fs::path target = applications_dir / name;
  // An existing entry is replaced only when it carries the marker, which leaves one made by the
  // user or another program untouched.
  if (fs::exists(target, ec) && !written_by_us(target)) return;
  std::ifstream in(paths.desktop_entry, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return;
  (void)file_export::write_binary_file(target.string(), text_bytes(text));
}

std::vector<fs::path> system_data_dirs() {
  const char* value = std::getenv("XDG_DATA_DIRS");
  // Unset and empty both mean the default list. A value of "/opt/share::share:/usr/share" yields
  // "/opt/share" and "/usr/share".
  std::string dirs = value && *value ? value : "/usr/local/share/:/usr/share/";
  std::vector<fs::path> out;
  std::stringstream in(dirs);
  std::string dir;
  while (std::getline(in, dir, ':')) {
    // Relative entries are invalid and ignored.
    if (!dir.empty() && dir.front() == '/') out.emplace_back(dir);
  }
  return out;
}

// Callers arriving during the first run wait for it, and later ones get the stored outcome without
// their prepare being called. A standard exception is stored as an error too; if it escaped,
// call_once would let the next caller run the work again.
Status OnceOutcome::get(const std::function<Status()>& prepare) {
  std::call_once(once_, [&] {
    try {
      outcome_ = prepare();
    } catch (const std::exception& e) {
      outcome_ = make_error(e.what());
    }
  });
  return *outcome_;
}

namespace {

Status prepare_attribution(AppHandle& app) {
  const std::string identifier = app.desktop().identifier();
  fs::path data_dir = app.app_data_dir();
  // An empty folder would turn the helper paths into relative ones, so it is refused before
  // anything is written.
  if (data_dir.empty()) return make_error("app data dir: no per-user data folder");
  HelperPaths paths = helper_paths(data_dir, identifier);
  if (Status written = write_helper(paths, executable_path()); !written) return written;
  // The data folder is <XDG data home>/<identifier>; desktop entries live beside it.
  register_helper(paths, identifier, data_dir.parent_path() / "applications", system_data_dirs());
  return {};
}

}  // namespace

Status Notifier::ensure_attribution(AppHandle& app) {
  return attribution_.get([&app] { return prepare_attribution(app); });
}

Status Notifier::show(AppHandle& app, const std::string& title,
                      const std::optional<std::string>& body) {
  Status attributed = ensure_attribution(app);
  DesktopNotification notification;
  notification.app_name = kProductName;
  notification.title = title;
  if (body && !body->empty()) notification.body = body;
  notification.desktop_entry = app.desktop().identifier();
  // Failed attribution does not stop the notification; it only goes out without an icon path, as
  // the icon file may be absent.
  if (attributed) {
    notification.icon_path = helper_paths(app.app_data_dir(), notification.desktop_entry).icon;
  }
  // The promise is shared because it cannot be copied, while the callbacks that hold it may have
  // to be.
  auto posted = std::make_shared<std::promise<Status>>();
  std::future<Status> waiting = posted->get_future();
  app.run_on_main([&app, posted = std::move(posted), notification = std::move(notification)] {
    app.desktop().post_notification(notification, [posted](Status status) {
      // A second answer makes set_value throw; the first one stands.
      try {
        posted->set_value(std::move(status));
      } catch (const std::future_error&) {
        // Answered already.
      }
    });
  });
  try {
    // If every callback is destroyed without answering, the promise breaks and get throws, so the
    // wait ends in an error instead of lasting for ever.
    return waiting.get();
  } catch (const std::future_error&) {
    return make_error("the notification was not posted");
  }
}

void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  // Waits for the notification service's answer, so it runs as a task rather than on the main
  // thread, which delivers that answer.
  t.add("show_desktop_notification", Runs::kTask,
        bind_args(show_desktop_notification, required<Text>("title"), optional<Text>("body")));
}

}  // namespace notification_helper

namespace {

// Created on first use, with initialisation that is safe across threads. A second instance would
// repeat the preparation.
notification_helper::Notifier& notifier() {
  static notification_helper::Notifier instance;
  return instance;
}

}  // namespace

Status ensure_notification_attribution(AppHandle& app) {
  return notifier().ensure_attribution(app);
}

Status show_desktop_notification(AppHandle& app, const std::string& title,
                                 const std::optional<std::string>& body) {
  return notifier().show(app, title, body);
}

}  // namespace nobra
