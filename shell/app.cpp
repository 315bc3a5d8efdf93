/*
 * Runs the whole life of the process: a builder collects add-ons, handlers and quit steps, and its
 * run() hands them to a Shell that owns the GTK application and its windows. The first activation
 * initialises the add-ons, then makes the web context, operation tables and windows, and runs the
 * set-up step last; the add-ons come first so that their hooks are in place before a window is
 * created. Page calls enter through route(). Quit, restart and failure all end the main loop; work
 * is then stopped, the windows are freed, and the process returns, exits or starts itself anew.
 */
#include "shell/app.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "base/log.h"
#include "base/task_pool.h"
#include "shell/app_handle_gate.h"
#include "shell/desktop_shell.h"
#include "shell/events.h"
#include "shell/folders.h"
#include "shell/main_thread.h"
#include "shell/render_settings.h"
#include "shell/schemes.h"
#include "shell/shell_host.h"
#include "shell/start_trace.h"
#include "shell/window_manager.h"

namespace nobra {

namespace {

constexpr int kFatalExitStatus = 101;
// How long a quit waits for command tasks to end once their work was told to stop.
constexpr std::chrono::seconds kQuitWait{5};

// The name the single running instance owns on the session bus. Test builds own one per data
// folder, so test runs that each bring their own folders never reach each other's process.
std::string instance_id(const std::string& identifier) {
#ifdef NOBRA_AUTOMATION
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, g_get_user_data_dir(), -1);
  // The "t" keeps the last part of the name valid: a bus name part may not begin with a digit, and
  // a hex digest can. Sixteen of the 64 hex digits are kept.
  std::string id = identifier + ".t" + std::string(digest, 16);
  g_free(digest);
  return id;
#else
  return identifier;
#endif
}

// The running shell. One per process; main thread except where AppHandle says otherwise.
// Single instance: a later start hands its arguments to this process and exits.
class Shell final : public AppHandle, public ShellHost {
 public:
  Shell(AppContext context, std::vector<std::unique_ptr<Addon>> addons, CommandHandler commands,
        SetupFn setup, QuitSteps quit_steps, std::vector<std::string> args, bool automation)
      : context_(std::move(context)),
        addons_(std::move(addons)),
        commands_(std::move(commands)),
        setup_(std::move(setup)),
        quit_steps_(std::move(quit_steps)),
        args_(std::move(args)),
        automation_(automation),
        // Never deleted: command tasks may hold it after this shell is gone.
        gate_(new AppHandleGate(*this)) {}

  int run() {
    application_ = gtk_application_new(instance_id(context_.config.identifier).c_str(),
                                       G_APPLICATION_HANDLES_COMMAND_LINE);
    g_signal_connect(application_, "activate", G_CALLBACK(on_activate), this);
    // The window manager does not exist until start(), so the desktop gets a function that looks
    // it up at each call and may return null.
    desktop_ = std::make_unique<ShellDesktop>(
        application_, context_.config, [this] { return windows_.get(); },
        [this](int status) { quit(status); });
    g_signal_connect(application_, "command-line", G_CALLBACK(on_command_line), this);
    g_signal_connect(application_, "shutdown", G_CALLBACK(on_shutdown_signal), this);
    std::vector<char*> argv;
    // args_ holds no program name, so one is put in front. The pointers lead into args_, which
    // must not change while the application runs. Two arguments make four entries, and an argc of
    // 3 without the closing null.
    argv.push_back(const_cast<char*>("nobra"));
    for (auto& arg : args_) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int status = g_application_run(G_APPLICATION(application_), static_cast<int>(argv.size() - 1),
                                   argv.data());
    // In a process that only handed its arguments on, start() never ran and windows_ is null here.
    // Otherwise the order matters: tasks are stopped before the windows they may use are freed,
    // and the application object goes last.
    stop_work();
    windows_.reset();
    desktop_.reset();
    g_object_unref(application_);
    // A non-zero status from quit() or fail() wins; with 0 the result of g_application_run() is
    // returned.
    return exit_status_ ? exit_status_ : status;
  }

  bool restart_requested() const { return restart_; }
  // Whether every command task ended before the windows closed.
  bool work_ended() const { return work_ended_; }

  // AppHandle
  void emit(std::string_view event, Json payload) override {
    // The event name is copied into the task, since the text behind a string_view may be gone when
    // the task runs.
    run_on_main([this, event = std::string(event), payload = std::move(payload)] {
      broadcast(event, payload);
    });
  }
  void emit_to(std::string_view label, std::string_view event, Json payload) override {
    // Reaches windows only: native listeners are served by broadcast() alone.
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
  void listen(std::string_view event, std::function<void(const Json&)> handler) override {
    listeners_[std::string(event)].push_back(std::move(handler));
  }
  bool has_window(std::string_view label) const override { return find_window(label); }
  bool show_and_focus(std::string_view label) override {
    WebWindow* window = find_window(label);
    if (window) window->present();
    return window;
  }

  // ShellHost
  const AppConfig& config() const override { return context_.config; }
  const std::vector<std::string>& start_arguments() const override { return args_; }
  void on_later_start(std::function<void(const std::vector<std::string>&)> handler) override {
    later_start_handlers_.push_back(std::move(handler));
  }
  void on_window_created(std::function<void(WebWindow&, WindowConfig&)> handler) override {
    // A handler added after start() has made the configured windows misses those; an add-on can
    // register in its init(), which runs earlier.
    created_handlers_.push_back(std::move(handler));
  }
  void on_shutdown(std::function<void()> handler) override {
    shutdown_handlers_.push_back(std::move(handler));
  }
  WebWindow* find_window(std::string_view label) const override {
    // Null before start() makes the manager and after run() drops it, so an add-on's init() finds
    // no window.
    return windows_ ? windows_->find(std::string(label)) : nullptr;
  }
  std::vector<WebWindow*> windows() const override {
    std::vector<WebWindow*> out;
    if (!windows_) return out;
    for (const auto& label : windows_->labels()) out.push_back(windows_->find(label));
    return out;
  }
  void quit(int status) override {
    exit_status_ = status;
    // Only ends the main loop; the cleaning up happens in run(), once g_application_run() has
    // returned.
    g_application_quit(G_APPLICATION(application_));
  }
  void restart() override {
    restart_ = true;
    g_application_quit(G_APPLICATION(application_));
  }

 private:
  // An exception must not unwind through GLib's C frames; noexcept makes one that escapes a
  // callback end the process here.
  static void on_activate(GtkApplication*, gpointer self) noexcept {
    static_cast<Shell*>(self)->start();
  }

  // Our own start arrives here first; a later start of the program arrives from its process.
  static int on_command_line(GApplication*, GApplicationCommandLine* command_line,
                             gpointer self) noexcept {
    auto* shell = static_cast<Shell*>(self);
    if (!g_application_command_line_get_is_remote(command_line)) {
      shell->start();
      return 0;
    }
    int argc = 0;
    gchar** argv = g_application_command_line_get_arguments(command_line, &argc);
    std::vector<std::string> args;
    // Entry 0 is the program name that run() puts in front, so a later start with arguments a and
    // b gives the handlers {"a", "b"}.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    g_strfreev(argv);
    for (const auto& handler : shell->later_start_handlers_) handler(args);
    return 0;
  }

  // GLib emits this after the main loop ends but before g_application_run() returns, so windows_
  // is still there and a handler can read open windows, as the window-state save does.
  static void on_shutdown_signal(GApplication*, gpointer self) noexcept {
    auto* shell = static_cast<Shell*>(self);
    for (const auto& handler : shell->shutdown_handlers_) handler();
  }

  void set_default_window_icon() {
    const auto& png = context_.default_window_icon;
    if (png.empty()) return;
    g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    g_autoptr(GError) error = nullptr;
    // Closing finishes the decoding, so the pixbuf is asked for only after it succeeded. A failing
    // call fills error, which makes error->message readable.
    if (!gdk_pixbuf_loader_write(loader, png.data(), png.size(), &error) ||
        !gdk_pixbuf_loader_close(loader, &error)) {
      log("shell", "the window icon could not be read: ", error->message);
      return;
    }
    gtk_window_set_default_icon(gdk_pixbuf_loader_get_pixbuf(loader));
  }

  // Delivers an event to every window and every native listener.
  void broadcast(const std::string& event, const Json& payload) {
    events_.emit(std::nullopt, event, payload);
    auto it = listeners_.find(event);
    if (it == listeners_.end()) return;
    auto handlers = it->second;  // a handler may add listeners
    for (const auto& handler : handlers) handler(payload);
  }

  void start() {
    // Both activate and command-line lead here; a second arrival must not initialise the add-ons
    // or create the windows again.
    if (started_) return;
    started_ = true;
    start_trace::mark("activated");
    set_default_window_icon();
    // Order of addition is order of initialisation. One failure ends the start: fail() asks for
    // the quit, and the return leaves windows_ unmade.
    for (auto& addon : addons_) {
      if (Status status = addon->init(*gate_, *this); !status) {
        fail("error while running the application: add-on " + std::string(addon->name()) +
             " failed to initialise: " + status.error());
        return;
      }
    }
    start_trace::mark("add-ons ready");
    WebKitWebContext* web_context = create_web_context();
    start_trace::mark("web context made");
    windows_ = std::make_unique<WindowManager>(
        WindowEnvironment{application_, web_context, automation_}, context_.config.identifier,
        events_, [this](CommandRequest&& request) { route(std::move(request)); });
    // Done before the configured windows are created, so a page's first call already finds the
    // tables.
    register_operations();
    windows_->set_created_hook([this](WebWindow& window, WindowConfig& config) {
      // The handlers get the same config by reference and may change it, so a later handler sees
      // what an earlier one set.
      for (const auto& handler : created_handlers_) handler(window, config);
    });
    // One window that cannot be made ends the whole start; those already made go when run() cleans
    // up.
    for (const auto& window : context_.config.windows) {
      if (auto created = windows_->create(window); !created) {
        fail("Failed to setup app: " + created.error());
        return;
      }
    }
    start_trace::mark("windows created");
    if (WebWindow* main = find_window("main")) start_trace::watch_first_load(main->web_view());
    if (setup_) {
      if (Status status = setup_(*gate_); !status) {
        fail("Failed to setup app: " + status.error());
        return;
      }
    }
    start_trace::mark("set-up done");
  }

  // The page's own origin may post notifications from the start: the engine would otherwise
  // refuse a request that no click started.
  static void grant_page_notifications(WebKitWebContext* context, gpointer) noexcept {
    WebKitSecurityOrigin* page = webkit_security_origin_new_for_uri(schemes::kPageOrigin);
    GList* allowed = g_list_append(nullptr, page);
    webkit_web_context_initialize_notification_permissions(context, allowed, nullptr);
    // g_list_free() frees only the list nodes; the origin is released on its own below.
    g_list_free(allowed);
    webkit_security_origin_unref(page);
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
    g_signal_connect(web_context, "initialize-notification-permissions",
                     G_CALLBACK(grant_page_notifications), nullptr);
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
    if (!routed_any_) start_trace::mark("first page call");
    routed_any_ = true;
    // Kept as a copy, because request is moved on below while the error texts and the operation
    // view still need the name.
    const std::string name = request.name;
    auto dot = name.find('.');
    if (dot == std::string::npos) {
      if (!commands_ || !commands_(std::move(request), *gate_)) not_found(request, name);
      return;
    }
    // Checked before the lookup, so a name that is not allowed gets this answer whether or not
    // such an operation exists.
    if (!context_.permissions.allows(name, request.window_label)) {
      request.respond(
          make_error("Command " + name + " not allowed on window " + request.window_label));
      return;
    }
    // Split at the first dot: "event.emit_to" gives the table "event" and the operation "emit_to",
    // and further dots would stay in the operation.
    auto table = operations_.find(name.substr(0, dot));
    std::string_view operation = std::string_view(name).substr(dot + 1);
    if (table == operations_.end() ||
        !commands::dispatch_command(table->second, operation, std::move(request), *gate_)) {
      not_found(request, name);
    }
  }

  static void not_found(CommandRequest& request, const std::string& name) {
    // The request may have been moved from by the time it gets here; without respond nothing is
    // sent.
    if (request.respond)
      request.respond(make_error("Command " + name + " not found", ErrorCode::kNotFound));
  }

  // The operation tables by prefix: the shell's own (window, event, app) and each add-on's.
  void register_operations() {
    windows_->register_operations(operations_["window"]);
    register_event_operations(operations_["event"]);
    register_app_operations(operations_["app"]);
    // An add-on's name() is thus also the prefix pages call it by. Two owners with one name would
    // share a table.
    for (auto& addon : addons_) addon->register_operations(operations_[std::string(addon->name())]);
  }

  void register_event_operations(commands::CommandTable& t) {
    using commands::Runs;
    // "event.emit" {event, payload} to every window, "event.emit_to" {target, event, payload}.
    for (bool to_one : {false, true}) {
      t.add(to_one ? "emit_to" : "emit", Runs::kMain,
            [this, to_one](const args::ArgReader& a, commands::Call&) -> Result<Json> {
              const Json& args = a.all();
              if (!args.contains("event") || !args["event"].is_string()) {
                return make_error("an event needs a name");
              }
              std::string event = args["event"].get<std::string>();
              // value() needs an object, which the check above has settled: contains() is false
              // for anything else. A missing payload becomes null.
              Json payload = args.value("payload", Json(nullptr));
              if (!to_one) {
                broadcast(event, payload);
              } else if (args.contains("target") && args["target"].is_string()) {
                events_.emit(args["target"].get<std::string>(), event, payload);
              } else {
                return make_error("Command event.emit_to not found");
              }
              return Json(nullptr);
            });
    }
  }

  void register_app_operations(commands::CommandTable& t) {
    using namespace commands::registering;
    t.add("version", Runs::kMain, bind_args([this] { return context_.config.version; }));
    t.add("name", Runs::kMain, bind_args([this] { return context_.config.product_name; }));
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
      // The main window may have been closed; the first configured window is then made in its
      // place, so the configuration must hold at least one.
      auto created = shell->windows_->create(shell->context_.config.windows.front());
      main = created ? *created : nullptr;
    }
    return main ? main->web_view() : nullptr;
  }
#endif

  // Quit under load: running work is told to stop, the tasks lose their way to this shell, and
  // the quit waits a while for them, so none still runs while the windows and this object go.
  void stop_work() {
    if (quit_steps_.stop) quit_steps_.stop();
    gate_->close();
    // Waits up to kQuitWait. The result is kept because ShellBuilder::run() ends the process
    // differently when tasks are left.
    work_ended_ = TaskPool::commands().wait_idle(kQuitWait);
    if (!work_ended_) std::fprintf(stderr, "[shell] quitting while command tasks still run\n");
    if (quit_steps_.after) quit_steps_.after();
  }

  void fail(const std::string& report) {
    log("", report);
    // Non-zero, so run() returns it in preference to the status of g_application_run().
    exit_status_ = kFatalExitStatus;
    g_application_quit(G_APPLICATION(application_));
  }

  AppContext context_;
  // Declared before the handler lists, so it is destroyed after them: the stored handlers may
  // point into add-ons.
  std::vector<std::unique_ptr<Addon>> addons_;
  std::map<std::string, commands::CommandTable, std::less<>> operations_;
  CommandHandler commands_;
  SetupFn setup_;
  QuitSteps quit_steps_;
  std::vector<std::string> args_;
  bool automation_ = false;
  AppHandleGate* gate_;
  bool work_ended_ = true;
  bool started_ = false;
  bool routed_any_ = false;
  bool restart_ = false;
  int exit_status_ = 0;
  std::map<std::string, std::vector<std::function<void(const Json&)>>> listeners_;
  std::vector<std::function<void(const std::vector<std::string>&)>> later_start_handlers_;
  std::vector<std::function<void(WebWindow&, WindowConfig&)>> created_handlers_;
  std::vector<std::function<void()>> shutdown_handlers_;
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

// A second call replaces the handler, whereas addon() adds to a list.
ShellBuilder& ShellBuilder::invoke_handler(CommandHandler handler) {
  command_handler_ = std::move(handler);
  return *this;
}

ShellBuilder& ShellBuilder::setup(SetupFn setup) {
  setup_ = std::move(setup);
  return *this;
}

ShellBuilder& ShellBuilder::on_quit(QuitSteps steps) {
  quit_steps_ = std::move(steps);
  return *this;
}

// Moves the collected parts into the Shell, so one builder serves for one run.
int ShellBuilder::run(AppContext context, std::vector<std::string> args) {
  bool automation = false;
#ifdef NOBRA_AUTOMATION
  for (const auto& arg : args) automation = automation || arg == "--automation";
#endif
  start_trace::mark("context built");
  render_settings::apply();
  // Unlike gtk_init(), this returns on failure, so the missing display can be logged and
  // kFatalExitStatus returned.
  if (!gtk_init_check(nullptr, nullptr)) {
    log("", "error while running the application: failed to initialise GTK: cannot open display");
    return kFatalExitStatus;
  }
  start_trace::mark("gtk ready");
  // Resolved now: once an update replaced the executable, this link names a deleted file.
  std::error_code error;
  // The error_code overload reports failure without throwing; the path is then empty, and a later
  // restart ends in the logged execv() failure.
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  std::vector<std::string> restart_args = args;
  int status = 0;
  bool restart = false;
  bool work_ended = true;
  {
    // The inner scope destroys the Shell with its add-ons before the process exits or is replaced.
    Shell shell(std::move(context), std::move(addons_), std::move(command_handler_),
                std::move(setup_), std::move(quit_steps_), std::move(args), automation);
    status = shell.run();
    restart = shell.restart_requested();
    work_ended = shell.work_ended();
  }
  // A restart needs no such exit: execv() replaces the whole process, running tasks included.
  if (!restart && !work_ended) {
    // A task still runs: the process ends here, before static objects it may use are destroyed.
    std::fflush(nullptr);
    // _exit() runs no static destructors and flushes no streams, hence the fflush() above.
    _exit(status);
  }
  if (!restart) return status;
  std::vector<char*> argv;
  std::string program = executable.string();
  argv.push_back(program.data());
  for (auto& arg : restart_args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  // Returns only on failure, so what follows is the failure path, and the caller gets the status
  // of the finished run.
  execv(program.c_str(), argv.data());
  log("process", "restart failed: ", std::strerror(errno));
  return status;
}

}  // namespace nobra
