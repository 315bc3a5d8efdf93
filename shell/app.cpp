#include "shell/app.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>

#include "shell/desktop_shell.h"
#include "shell/events.h"
#include "shell/folders.h"
#include "shell/main_thread.h"
#include "shell/schemes.h"
#include "shell/window_manager.h"

namespace nobra {

namespace {

constexpr int kFatalExitStatus = 101;

// The running shell. One per process; main thread except where AppHandle says otherwise.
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
    application_ =
        gtk_application_new(context_.config.identifier.c_str(), G_APPLICATION_NON_UNIQUE);
    g_signal_connect(application_, "activate", G_CALLBACK(on_activate), this);
    desktop_ = std::make_unique<ShellDesktop>(
        application_, context_.config, [this] { return windows_.get(); },
        [this](int status) { quit(status); });
    char* argv[] = {const_cast<char*>("nobra"), nullptr};
    int status = g_application_run(G_APPLICATION(application_), 1, argv);
    windows_.reset();
    desktop_.reset();
    g_object_unref(application_);
    return exit_status_ ? exit_status_ : status;
  }

  // AppHandle
  void emit(std::string_view event, Json payload) override {
    run_on_main([this, event = std::string(event), payload = std::move(payload)] {
      events_.emit(std::nullopt, event, payload);
    });
  }
  void emit_to(std::string_view label, std::string_view event, Json payload) override {
    run_on_main([this, label = std::string(label), event = std::string(event),
                 payload = std::move(payload)] { events_.emit(label, event, payload); });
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
  Desktop& desktop() override { return *desktop_; }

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
    WebKitWebContext* web_context = create_web_context();
    windows_ = std::make_unique<WindowManager>(
        WindowEnvironment{application_, web_context, automation_}, context_.config.identifier,
        events_, [this](CommandRequest&& request) { route(std::move(request)); });
    for (const auto& window : context_.config.windows) {
      if (auto created = windows_->create(window); !created) {
        fail("Failed to setup app: " + created.error());
        return;
      }
    }
    if (setup_) {
      if (Status status = setup_(*this); !status) {
        fail("Failed to setup app: " + status.error());
        return;
      }
    }
  }

  WebKitWebContext* create_web_context() {
    auto data_dir = (app_data_dir() / "webview").string();
    auto cache_dir = (app_cache_dir() / "webview").string();
    WebKitWebsiteDataManager* data =
        webkit_website_data_manager_new("base-data-directory", data_dir.c_str(),
                                        "base-cache-directory", cache_dir.c_str(), nullptr);
    WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    schemes::register_schemes(web_context, context_.config);
#ifdef NOBRA_AUTOMATION
    if (automation_) {
      webkit_web_context_set_automation_allowed(web_context, TRUE);
      g_signal_connect(web_context, "automation-started", G_CALLBACK(on_automation_started), this);
    }
#endif
    return web_context;
  }

  // Every call the page makes arrives here: the application's own commands by bare name, the
  // shell's facilities and add-ons by "prefix.operation", checked against the permissions.
  void route(CommandRequest&& request) {
    const std::string name = request.name;
    auto dot = name.find('.');
    if (dot == std::string::npos) {
      if (!commands_ || !commands_(std::move(request), *this)) not_found(request, name);
      return;
    }
    if (!context_.permissions.allows(name, request.window_label)) {
      request.respond(
          make_error("Command " + name + " not allowed on window " + request.window_label));
      return;
    }
    std::string_view prefix = std::string_view(name).substr(0, dot);
    std::string_view operation = std::string_view(name).substr(dot + 1);
    if (prefix == "window") return windows_->handle(operation, request);
    if (prefix == "event") return handle_event(operation, request);
    if (prefix == "app") return handle_app(operation, request);
    for (auto& addon : addons_) {
      if (addon->name() == prefix) {
        if (!addon->handle(operation, request, *this)) not_found(request, name);
        return;
      }
    }
    not_found(request, name);
  }

  static void not_found(CommandRequest& request, const std::string& name) {
    if (request.respond) request.respond(make_error("Command " + name + " not found"));
  }

  void handle_event(std::string_view operation, CommandRequest& request) {
    const Json& args = request.args;
    if (!args.contains("event") || !args["event"].is_string()) {
      request.respond(make_error("an event needs a name"));
      return;
    }
    std::string event = args["event"].get<std::string>();
    Json payload = args.value("payload", Json(nullptr));
    if (operation == "emit") {
      events_.emit(std::nullopt, event, payload);
    } else if (operation == "emit_to" && args.contains("target") && args["target"].is_string()) {
      events_.emit(args["target"].get<std::string>(), event, payload);
    } else {
      return not_found(request, request.name);
    }
    request.respond(Json(nullptr));
  }

  void handle_app(std::string_view operation, CommandRequest& request) {
    if (operation == "version") return request.respond(Json(context_.config.version));
    if (operation == "name") return request.respond(Json(context_.config.product_name));
    not_found(request, request.name);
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
    WebWindow* main = shell->windows_->find("main");
    if (!main) {
      auto created = shell->windows_->create(shell->context_.config.windows.front());
      main = created ? *created : nullptr;
    }
    return main ? main->web_view() : nullptr;
  }
#endif

  void quit(int status) {
    exit_status_ = status;
    g_application_quit(G_APPLICATION(application_));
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
  EventHub events_;
  std::unique_ptr<WindowManager> windows_;
  std::unique_ptr<ShellDesktop> desktop_;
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
