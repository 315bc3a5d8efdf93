#include "src/lib/run.h"

#include <glib.h>

#include "base/task_pool.h"
#include "shell/addons/addons.h"
#include "shell/app.h"
#include "shell/start_trace.h"
#include "src/crash_leftovers.h"
#include "src/files/upload_temp.h"
#include "src/icons.h"
#include "src/lib/app_menu.h"
#include "src/lib/commands.h"
#include "src/lib/context_thread.h"
#include "src/lib/deep_link_relay.h"
#include "src/lib/tray.h"
#include "src/notification_helper.h"
#include "src/partial_files.h"
#include "src/process/descriptor_limit.h"
#include "src/review_copy_warmup.h"
#include "src/shutdown.h"

namespace nobra {

namespace {

constexpr unsigned kReviewCopyWarmUpDelaySeconds = 3;

}  // namespace

Status setup_app(AppHandle& app) {
  if (Status menu = setup_app_menu(app); !menu) return menu;
  if (Status tray = setup_tray(app); !tray) return tray;
  // The outcome is remembered for later callers; a failure here does not stop start-up.
  (void)ensure_notification_attribution(app);
  // A sidebar material behind the window exists only on the desktop this was designed for;
  // here the page paints its own background, so that step has nothing to do.
  start_deep_link_relay(app);
  // Files a crashed run left half written are removed now; later ones are listed here.
  partial_files::use_journal(app.app_data_dir() / "partial-files");
  // So are the spools and temporary files a killed run left in the folders this instance shares
  // with others, off the main thread: a spool may be hundreds of megabytes.
  TaskPool::commands().spawn(
      [folders = crash_leftovers::folders_of(app, upload::upload_temp_dir_location())] {
        crash_leftovers::remove(folders);
      });
  // A while after start-up, when the first screen has painted, a worker loads what the first
  // review copy would wait for. Sooner, it would take the processor from the page's first paint.
  g_timeout_add_seconds_full(
      G_PRIORITY_LOW, kReviewCopyWarmUpDelaySeconds,
      +[](gpointer) noexcept -> gboolean {
        TaskPool::commands().spawn(upload::warm_up_review_copies);
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
  return {};
}

int run(std::vector<std::string> args) {
  start_trace::mark("main");
  // Connections, files, tickets and pipes all count against the soft limit, which is often
  // far below what the system allows this process.
  descriptor_limit::raise_to_hard_limit();
  ShellBuilder builder;
  builder.addon(addons::store())
      .addon(addons::secrets())
      .addon(addons::deep_link())
      .addon(addons::opener())
      .addon(addons::dialog())
      .addon(addons::clipboard())
      .addon(addons::notification())
      .addon(addons::window_state())
      .addon(addons::updater())
      .addon(addons::process())
      .addon(addons::bytes([] { return upload::upload_temp_dir(); }))
      .addon(addons::media())
      .invoke_handler([](CommandRequest&& request, AppHandle& app) {
        return commands::dispatch_command(std::move(request), app);
      })
      .setup(setup_app)
      .on_quit({.stop = shutdown::begin, .after = shutdown::remove_leftovers});
  AppContext context = build_context_on_thread([] {
    AppContext built = build_context();
    const auto icon = icons::window_icon_png();
    built.default_window_icon.assign(icon.begin(), icon.end());
    return built;
  });
  return builder.run(std::move(context), std::move(args));
}

}  // namespace nobra
