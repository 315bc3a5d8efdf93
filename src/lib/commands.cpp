/*
 * Builds the application's command table from the modules' registration functions and dispatches
 * requests against it.
 */
#include "src/lib/commands.h"

#include "src/album_cache.h"
#include "src/download.h"
#include "src/export.h"
#include "src/external_apps.h"
#include "src/file_dialogs.h"
#include "src/lib/byte_answers.h"
#include "src/notification_helper.h"
#include "src/paths.h"
#include "src/print_pdf.h"
#include "src/stream_upload.h"
#include "src/upload.h"
#include "src/video.h"

namespace nobra::commands {

const CommandTable& application_commands() {
  // Built on the first call; C++ makes other threads wait until this initialization is done, and
  // the table is const afterwards.
  static const CommandTable table = [] {
    CommandTable t;
    file_dialogs::register_commands(t);
    notification_helper::register_commands(t);
    external_apps::register_commands(t);
    download::register_commands(t);
    register_write_command(t);
    register_read_commands(t);
    album_cache::register_commands(t);
    video::register_commands(t);
    paths::register_commands(t);
    upload::register_commands(t);
    stream_upload::register_commands(t);
    print_pdf::register_commands(t);
    return t;
  }();
  return table;
}

bool dispatch_command(CommandRequest&& request, AppHandle& app) {
  // Three arguments select the general dispatcher for a given table, so this call does not
  // recurse.
  return dispatch_command(application_commands(), std::move(request), app);
}

}  // namespace nobra::commands
