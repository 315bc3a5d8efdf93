/*
 * Shows the desktop's file, folder and catalog panels for page commands and turns each outcome
 * into paths, none or an error. The commands differ in the FilePanel they describe and in their
 * failure texts; run_panel does the rest. The calling worker takes the process-wide slot, posts a
 * task to the main thread and blocks on a future. The posted task builds the description, opens
 * the panel and hands over a reply that fulfils the promise, which wakes the worker.
 */
#include "src/file_dialogs.h"
#include "base/command_table.h"
#include "base/log.h"
#include "src/http/http.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <memory>

#include "base/desktop.h"
#include "src/files/os_error.h"

namespace nobra::file_dialogs {

namespace {

using Paths = std::vector<std::string>;
using Answer = Result<std::optional<Paths>>;

// Changed only through PanelSlot: take() sets it and the destructor of the holding object clears
// it.
std::atomic<bool> g_panel_open{false};

// Holds the panel slot for one command; frees it however the command ends.
class PanelSlot {
 public:
  // Swaps false for true in one atomic step, so of two commands arriving together one gets the
  // slot and the other nullopt. A separate load and store could let both through.
  static std::optional<PanelSlot> take() {
    bool expected = false;
    if (!g_panel_open.compare_exchange_strong(expected, true)) return std::nullopt;
    return PanelSlot();
  }
  // The source gives up its hold. Otherwise the temporary that take() moves into its optional
  // would clear the flag on destruction, while the panel is still to be shown.
  PanelSlot(PanelSlot&& other) noexcept : held_(std::exchange(other.held_, false)) {}
  PanelSlot& operator=(PanelSlot&&) = delete;
  ~PanelSlot() {
    if (held_) g_panel_open.store(false);
  }

 private:
  PanelSlot() = default;
  bool held_ = true;
};

// How a panel's machinery failure is reported.
struct PanelFailure {
  const char* diagnostic;  // a line for standard error, or nullptr for none
  const char* message;     // the answer
};

constexpr PanelFailure kFilesFailure{"[open_files_dialog] Native file picker failed to open",
                                     "Native file picker failed to open"};
constexpr PanelFailure kFolderFailure{"[open_folder_dialog] Native folder picker failed to open",
                                      "Native folder picker failed to open"};
// With no diagnostic, failed() logs nothing for the catalog panel and the detail is dropped.
constexpr PanelFailure kCatalogFailure{nullptr, "Native file picker failed to open"};

// The detail goes to the log only; the caller gets the fixed message, whatever went wrong.
Answer failed(const PanelFailure& failure, const std::string& detail) {
  if (failure.diagnostic) log("", failure.diagnostic, ": ", detail);
  return make_error(failure.message);
}

// The panel's answer as text: paths that are not UTF-8 get replacement characters.
Answer as_text(PanelAnswer answer, const PanelFailure& failure) {
  if (!answer) return failed(failure, answer.error());
  // Cancelling is a success without a value, kept apart from both an error and an empty list.
  if (!answer.value()) return std::optional<Paths>();
  Paths out;
  for (const auto& path : *answer.value()) out.push_back(http::utf8_lossy(path));
  return std::optional<Paths>(std::move(out));
}

// The first of the label asked for, "album-editor" and "main" that exists.
std::optional<std::string> folder_parent(Desktop& desktop,
                                         const std::optional<std::string>& window_label) {
  // A label whose window does not exist is no error; the search goes on with the fixed labels.
  if (window_label && desktop.has_window(*window_label)) return window_label;
  for (const char* label : {"album-editor", "main"}) {
    if (desktop.has_window(label)) return std::string(label);
  }
  return std::nullopt;
}

// Takes the slot, runs the panel on the main thread and waits here for its one answer.
Answer run_panel(AppHandle& app, std::function<FilePanel(Desktop&)> describe,
                 const PanelFailure& failure) {
  // Held until this function returns, so the slot covers the whole wait and is freed on each way
  // out, exceptions included.
  auto slot = PanelSlot::take();
  if (!slot) return make_error("A file/folder dialog is already open");
  // Whoever drops the last reference without answering breaks the promise.
  auto answer = std::make_shared<std::promise<Answer>>();
  // Must come before the task takes `answer` over: afterwards the local pointer is null. Keeping
  // no reference here also matters, since it would keep the promise alive and a dropped task would
  // leave the wait below hanging.
  std::future<Answer> waiting = answer->get_future();
  app.run_on_main(
      [&app, answer = std::move(answer), describe = std::move(describe), failure]() mutable {
        auto reply = [answer = std::move(answer), failure](PanelAnswer result) {
          try {
            answer->set_value(as_text(std::move(result), failure));
          } catch (const std::future_error&) {
            // Answered already; the first answer stands.
          }
        };
        // `reply` is passed on without being moved, so the handlers can still call it when
        // describing or opening the panel throws. If the panel had answered before the throw, the
        // second set_value raises future_error, which `reply` swallows.
        try {
          Desktop& desktop = app.desktop();
          // The description is built here, on the main thread, so its window lookups happen just
          // before the panel opens and not when the worker made the request.
          desktop.open_file_panel(describe(desktop), reply);
        } catch (const std::exception& e) {
          reply(make_error(e.what()));
        } catch (...) {
          reply(make_error("unknown failure"));
        }
      });
  // A promise destroyed unanswered makes get() throw future_error. The errors made here bypass
  // failed(), so they are returned with their own text and are not logged by it.
  try {
    return waiting.get();
  } catch (const std::future_error&) {
    return make_error("main thread dropped without sending");
  } catch (const std::exception& e) {
    return make_error(std::string("task failed: ") + e.what());
  }
}

Result<std::optional<std::string>> first_path(Answer answer) {
  if (!answer) return std::move(answer).take_error();
  // No value and an empty list both come out as none, which keeps front() off an empty vector;
  // {"/a", "/b"} would give "/a".
  if (!answer.value() || answer.value()->empty()) return std::optional<std::string>();
  return std::optional<std::string>(std::move(answer.value()->front()));
}

}  // namespace

Result<std::optional<std::vector<std::string>>> open_files_dialog(
    AppHandle& app, const OpenFilesDialogOptions& options) {
  return run_panel(
      app,
      [options](Desktop& desktop) {
        FilePanel panel;
        panel.multiple = options.multiple;
        panel.filters = options.filters;
        if (desktop.has_window("main")) panel.parent = "main";
        return panel;
      },
      kFilesFailure);
}

Result<std::optional<std::string>> open_folder_dialog(
    AppHandle& app, const std::optional<std::string>& window_label) {
  return first_path(run_panel(
      app,
      [window_label](Desktop& desktop) {
        FilePanel panel;
        panel.kind = FilePanel::Kind::kChooseFolder;
        panel.parent = folder_parent(desktop, window_label);
        return panel;
      },
      kFolderFailure));
}

Result<std::optional<std::string>> open_lrcat_file_dialog(
    AppHandle& app, const std::optional<std::string>& window_label) {
  return first_path(run_panel(
      app,
      [window_label](Desktop& desktop) {
        FilePanel panel;
        panel.filters = {{"Lightroom catalog", {"lrcat"}}};
        panel.parent = folder_parent(desktop, window_label);
        return panel;
      },
      kCatalogFailure));
}

// A snapshot: another thread may take or free the slot right after. A command relies on take()
// instead, which checks and claims together.
bool panel_open() { return g_panel_open.load(); }

void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  // run_panel blocks its caller until the main thread has replied, so these commands must run off
  // the main thread.
  t.add("open_files_dialog", Runs::kTask,
        bind_args(open_files_dialog, required<OpenFilesDialogOptions>("options")));
  t.add("open_folder_dialog", Runs::kTask,
        bind_args(open_folder_dialog, optional<Text>("windowLabel")));
  t.add("open_lrcat_file_dialog", Runs::kTask,
        bind_args(open_lrcat_file_dialog, optional<Text>("windowLabel")));
}

}  // namespace nobra::file_dialogs
