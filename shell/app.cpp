#include "shell/app.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <map>
#include <memory>

#include "shell/folders.h"
#include "shell/main_thread.h"
#include "shell/schemes.h"
#include "shell/window.h"

namespace nobra {

namespace {

constexpr int kFatalExitStatus = 101;

// The running shell. One per process; lives on the main thread except where noted.
class Shell final : public AppHandle {
 public:
  Shell(AppContext context, std::vector<std::unique_ptr<Addon>> addons, CommandHandler commands,
        SetupFn setup, bool automation)
      : context_(std::move(context)),
        addons_(std::move(addons)),
        commands_(std::move(commands)),
        setup_(std::move(setup)),
        automation_(automation) {}

  int run() {
    application_ = gtk_application_new(context_.config.identifier.c_str(),
                                       G_APPLICATION_NON_UNIQUE);
    g_signal_connect(application_, "activate", G_CALLBACK(on_activate), this);
    char* argv[] = {const_cast<char*>("nobra"), nullptr};
    int status = g_application_run(G_APPLICATION(application_), 1, argv);
    windows_.clear();
    g_object_unref(application_);
    return exit_status_ ? exit_status_ : status;
  }

  // AppHandle
  void emit(std::string_view event, Json payload) override {
    deliver(std::nullopt, std::string(event), std::move(payload));
  }
  void emit_to(std::string_view label, std::string_view event, Json payload) override {
    deliver(std::string(label), std::string(event), std::move(payload));
  }
  void run_on_main(std::function<void()> task) override { dispatch_to_main(std::move(task)); }
  std::filesystem::path app_data_dir() const override {
    return folders::data_dir(context_.config.identifier);
  }
  std::filesystem::path app_config_dir() const override {
    return folders::config_dir(context_.config.identifier);
  }
  std::filesystem::path app_cache_dir() const override {
    return folders::cache_dir(context_.config.identifier);
  }

 private:
  static void on_activate(GtkApplication*, gpointer self) noexcept {
    static_cast<Shell*>(self)->start();
  }

  void start() {
    if (started_) return;
    started_ = true;
    for (auto& addon : addons_) {
      if (Status status = addon->init(*this); !status) {
        fail("error while running the application: add-on " + std::string(addon->name()) +
             " failed to initialise: " + status.error());
        return;
      }
    }
    create_web_context();
    for (const auto& window : context_.config.windows) create_window(window);
    if (setup_) {
      if (Status status = setup_(*this); !status) {
        fail("Failed to setup app: " + status.error());
        return;
      }
    }
  }

  void create_web_context() {
    auto data_dir = (app_data_dir() / "webview").string();
    auto cache_dir = (app_cache_dir() / "webview").string();
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(),
        nullptr);
    web_context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    schemes::register_schemes(web_context_, context_.config);
#ifdef NOBRA_AUTOMATION
    if (automation_) {
      webkit_web_context_set_automation_allowed(web_context_, TRUE);
      g_signal_connect(web_context_, "automation-started", G_CALLBACK(on_automation_started),
                       this);
    }
#endif
  }

  WebWindow* create_window(const WindowConfig& config) {
    WindowEnvironment environment{application_, web_context_, automation_};
    auto window = std::make_unique<WebWindow>(config, environment);
    WebWindow* raw = window.get();
    windows_[config.label] = std::move(window);
    g_signal_connect(raw->gtk_window(), "destroy", G_CALLBACK(on_window_destroyed), this);
    return raw;
  }

  static void on_window_destroyed(GtkWidget* widget, gpointer self) noexcept {
    auto& windows = static_cast<Shell*>(self)->windows_;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
      if (GTK_WIDGET(it->second->gtk_window()) == widget) {
        windows.erase(it);
        return;
      }
    }
  }

#ifdef NOBRA_AUTOMATION
  // WebDriver asks for a browsing context: it gets the main window's view.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self) noexcept {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "Nobra");
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
  }

  static WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self) noexcept {
    auto* shell = static_cast<Shell*>(self);
    auto it = shell->windows_.find("main");
    WebWindow* main = it != shell->windows_.end()
                          ? it->second.get()
                          : shell->create_window(shell->context_.config.windows.front());
    return main->web_view();
  }
#endif

  // Events reach the page through its bridge script; until the page has one they are dropped.
  void deliver(std::optional<std::string> label, std::string event, Json payload) {
    run_on_main([this, label = std::move(label), event = std::move(event),
                 payload = std::move(payload)] {
      Json message = {{"event", event}, {"payload", payload}};
      std::string script = "window.__nobraEvent && window.__nobraEvent(" + message.dump() + ");";
      for (auto& [window_label, window] : windows_) {
        if (label && *label != window_label) continue;
        webkit_web_view_evaluate_javascript(window->web_view(), script.c_str(), -1, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
      }
    });
  }

  void fail(const std::string& report) {
    std::fprintf(stderr, "%s\n", report.c_str());
    exit_status_ = kFatalExitStatus;
    g_application_quit(G_APPLICATION(application_));
  }

  AppContext context_;
  std::vector<std::unique_ptr<Addon>> addons_;
  CommandHandler commands_;
  SetupFn setup_;
  bool automation_ = false;
  bool started_ = false;
  int exit_status_ = 0;
  GtkApplication* application_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  std::map<std::string, std::unique_ptr<WebWindow>> windows_;
};

}  // namespace

ShellBuilder& ShellBuilder::addon(std::unique_ptr<Addon> addon) {
  addons_.push_back(std::move(addon));
  return *this;
}

ShellBuilder& ShellBuilder::invoke_handler(CommandHandler handler) {
  command_handler_ = std::move(handler);
  return *this;
}

ShellBuilder& ShellBuilder::setup(SetupFn setup) {
  setup_ = std::move(setup);
  return *this;
}

int ShellBuilder::run(AppContext context, std::vector<std::string> args) {
  bool automation = false;
#ifdef NOBRA_AUTOMATION
  for (const auto& arg : args) automation = automation || arg == "--automation";
#endif
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr,
                 "error while running the application: failed to initialise GTK: cannot open "
                 "display\n");
    return kFatalExitStatus;
  }
  Shell shell(std::move(context), std::move(addons_), std::move(command_handler_),
              std::move(setup_), automation);
  return shell.run();
}

}  // namespace nobra
