// The deep-link add-on: the links the process was started with ("deep-link.get_current"), and
// "deep-link://new-url" for the links of later starts, which the single running instance
// receives. The scheme handler is registered for the user at every start. Links carry sign-in
// codes: they are never logged.
#include "shell/addons/deep_link.h"

#include <gio/gio.h>
#include <glib.h>

#include <algorithm>
#include <cstdio>

#include "base/app_handle.h"
#include "base/log.h"
#include "base/task_pool.h"
#include "shell/addons/addons.h"
#include "shell/addons/atomic_file.h"
#include "shell/shell_host.h"

namespace nobra::addons {

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
  return text;
}

std::vector<std::string> configured_schemes(const AppConfig& config) {
  std::vector<std::string> schemes;
  const Json& plugins = config.plugins;
  if (!plugins.is_object() || !plugins.contains("deep-link")) return schemes;
  const Json& desktop = plugins["deep-link"].value("desktop", Json::object());
  for (const auto& scheme : desktop.value("schemes", Json::array())) {
    if (scheme.is_string()) schemes.push_back(scheme.get<std::string>());
  }
  return schemes;
}

void free_key_file(GKeyFile* file) { g_key_file_free(file); }

// Makes the entry the user's default handler of the schemes (mimeapps.list), as the desktop's
// own tools would.
Status make_default_handler(const std::filesystem::path& config_home, const std::string& entry_id,
                            const std::vector<std::string>& schemes) {
  std::filesystem::path list = config_home / "mimeapps.list";
  std::unique_ptr<GKeyFile, decltype(&free_key_file)> file(g_key_file_new(), free_key_file);
  g_key_file_load_from_file(file.get(), list.c_str(),
                            GKeyFileFlags(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS),
                            nullptr);
  bool changed = false;
  std::string wanted = entry_id + ";";
  for (const auto& scheme : schemes) {
    std::string type = "x-scheme-handler/" + lower(scheme);
    for (const char* group : {"Default Applications", "Added Associations"}) {
      gchar* current = g_key_file_get_string(file.get(), group, type.c_str(), nullptr);
      bool same = current && wanted == current;
      g_free(current);
      if (same) continue;
      g_key_file_set_string(file.get(), group, type.c_str(), wanted.c_str());
      changed = true;
    }
  }
  if (!changed) return {};
  gsize length = 0;
  gchar* text = g_key_file_to_data(file.get(), &length, nullptr);
  std::error_code ignored;
  std::filesystem::create_directories(config_home, ignored);
  // A list kept elsewhere and linked here (a dotfiles folder) is written where it lives.
  std::filesystem::path target = list;
  if (std::filesystem::is_symlink(list, ignored)) {
    std::filesystem::path resolved = std::filesystem::canonical(list, ignored);
    if (!resolved.empty()) target = resolved;
  }
  Status written = write_file_atomically(target, std::string_view(text, length), 0644);
  g_free(text);
  return written;
}

// Refreshes the desktop's cache of handlers when its tool is there; optional.
void refresh_handler_cache(const std::filesystem::path& applications) {
  gchar* tool = g_find_program_in_path("update-desktop-database");
  if (!tool) return;
  std::string folder = applications.string();
  gchar* argv[] = {tool, const_cast<gchar*>("-q"), folder.data(), nullptr};
  g_spawn_async(nullptr, argv, nullptr,
                GSpawnFlags(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
                nullptr, nullptr, nullptr);
  g_free(tool);
}

class DeepLinkAddon final : public Addon {
 public:
  std::string_view name() const override { return "deep-link"; }

  Status init(AppHandle& app, ShellHost& host) override {
    schemes_ = configured_schemes(host.config());
    start_links_ = links_in(host.start_arguments(), schemes_);
    host.on_later_start([this, &app](const std::vector<std::string>& args) {
      std::vector<std::string> links = links_in(args, schemes_);
      if (links.empty()) {
        // Starting the program again brings the running one forward.
        app.show_and_focus("main");
        return;
      }
      app.emit("deep-link://new-url", Json(links));
    });
    // Files written and a tool started: on the worker, so the window does not wait for them.
    worker_.spawn([this, config = host.config()] { register_handler(config); });
    return {};
  }

  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    t.add("get_current", Runs::kMain,
          bind_args([this] { return start_links_.empty() ? Json(nullptr) : Json(start_links_); }));
  }

 private:
  // A failure leaves links unregistered, which the user can live with: reported, not fatal.
  void register_handler(const AppConfig& config) {
    if (schemes_.empty()) return;
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    std::filesystem::path applications =
        std::filesystem::path(g_get_user_data_dir()) / "applications";
    std::string entry_id = config.identifier + ".url-handler.desktop";
    std::filesystem::path entry = applications / entry_id;
    std::string content = url_handler_entry(program.string(), config.product_name, schemes_);
    auto current = read_file(entry);
    if (!current || !current->has_value() || **current != content) {
      std::filesystem::create_directories(applications, error);
      if (Status written = write_file_atomically(entry, content, 0644); !written) {
        log("deep-link", written.error());
        return;
      }
      refresh_handler_cache(applications);
    }
    if (Status made = make_default_handler(g_get_user_config_dir(), entry_id, schemes_); !made) {
      log("deep-link", made.error());
    }
  }

  std::vector<std::string> schemes_;
  std::vector<std::string> start_links_;
  TaskPool worker_{1};  // last: joined before the schemes go
};

}  // namespace

std::vector<std::string> links_in(const std::vector<std::string>& args,
                                  const std::vector<std::string>& schemes) {
  std::vector<std::string> links;
  for (const auto& arg : args) {
    auto colon = arg.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    std::string scheme = lower(arg.substr(0, colon));
    for (const auto& wanted : schemes) {
      if (scheme == lower(wanted)) {
        links.push_back(arg);
        break;
      }
    }
  }
  return links;
}

std::string desktop_exec_quote(const std::string& program) {
  std::string quoted = "\"";
  for (char c : program) {
    // Escaped once for the quoting rule, then every backslash once more because the value is
    // a string.
    if (c == '\\') {
      quoted += "\\\\\\\\";
    } else if (c == '"' || c == '`' || c == '$') {
      quoted += "\\\\";
      quoted += c;
    } else if (c == '%') {
      quoted += "%%";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string url_handler_entry(const std::string& program, const std::string& name,
                              const std::vector<std::string>& schemes) {
  std::string types;
  for (const auto& scheme : schemes) types += "x-scheme-handler/" + lower(scheme) + ";";
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         name +
         "\n"
         "Exec=" +
         desktop_exec_quote(program) +
         " %u\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "MimeType=" +
         types + "\n";
}

std::unique_ptr<Addon> deep_link() { return std::make_unique<DeepLinkAddon>(); }

}  // namespace nobra::addons
