// The file and folder panels the page asks for. Commands run on a worker; the panel itself runs
// on the main thread and the worker waits for its one answer. Only one panel of the application
// is open at a time: a request while one is open fails at once instead of queueing.
//
// Thread contract: call from a worker, never from the main thread (the main thread shows the
// panel while the caller waits).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/app_handle.h"
#include "base/records.h"
#include "base/result.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::file_dialogs {

// The chosen files (one when `multiple` is false); none when the user cancelled. Attached to
// "main" when it exists.
Result<std::optional<std::vector<std::string>>> open_files_dialog(
    AppHandle& app, const OpenFilesDialogOptions& options);

// The chosen folder; none when cancelled. Attached to the window `window_label`, else
// "album-editor", else "main", else to none.
Result<std::optional<std::string>> open_folder_dialog(
    AppHandle& app, const std::optional<std::string>& window_label);

// A Lightroom catalog (".lrcat"); none when cancelled. Attached as open_folder_dialog.
Result<std::optional<std::string>> open_lrcat_file_dialog(
    AppHandle& app, const std::optional<std::string>& window_label);

// Whether a panel command currently holds the one panel slot.
bool panel_open();

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::file_dialogs
