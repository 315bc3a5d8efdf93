/*
 * Adapts the application's commands to the command table. Each handler defined here names its JSON
 * arguments, has args::with_args() read them into typed parameters, calls the module that does the
 * work and converts the outcome into a JSON answer. register_application_commands() then ties
 * command names to these handlers and to those from the included headers, and says for each where
 * it runs.
 */
#include "src/lib/command_handlers.h"

#include "src/export.h"
#include "src/external_apps.h"
#include "src/file_dialogs.h"
#include "src/lib/byte_answers.h"
#include "src/lib/file_commands.h"
#include "src/notification_helper.h"

namespace nobra::commands {

namespace {

using args::ArgReader;
using Paths = std::vector<std::string>;

// Keeps three outcomes apart: a failure stays an error, an empty optional becomes JSON null, and a
// value becomes its JSON form. The page can therefore tell "nothing chosen" from "went wrong".
template <class T>
Result<Json> optional_answer(Result<std::optional<T>> result) {
  if (!result) return std::move(result).take_error();
  return result.value() ? Json(std::move(*result.value())) : Json(nullptr);
}

Result<Json> open_files_dialog(const ArgReader& a, Call& call) {
  // The descriptors after the lambda stand in the order of its parameters, and their strings are
  // the keys looked up in the arguments. Changing one side means changing the other.
  return args::with_args(
      a,
      [&call](OpenFilesDialogOptions options) {
        return optional_answer(file_dialogs::open_files_dialog(call.app, options));
      },
      args::required<OpenFilesDialogOptions>("options"));
}

Result<Json> open_folder_dialog(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&call](std::optional<std::string> window_label) {
        return optional_answer(file_dialogs::open_folder_dialog(call.app, window_label));
      },
      args::optional<std::string>("windowLabel"));
}

Result<Json> open_lrcat_file_dialog(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&call](std::optional<std::string> window_label) {
        return optional_answer(file_dialogs::open_lrcat_file_dialog(call.app, window_label));
      },
      args::optional<std::string>("windowLabel"));
}

Result<Json> show_desktop_notification(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&call](std::string title, std::optional<std::string> body) {
        // The nobra:: prefix is needed: without it the name would find this handler, which hides
        // the function of the same name in the outer namespace.
        return to_answer(nobra::show_desktop_notification(call.app, title, body));
      },
      args::required<std::string>("title"), args::optional<std::string>("body"));
}

// The catalog may be left out, and is then passed on as an empty optional. The call context stays
// unnamed because the editors need neither the app nor the window.
Result<Json> open_paths_in_lightroom(const ArgReader& a, Call&) {
  return args::with_args(
      a,
      [](Paths paths, std::optional<std::string> catalog) {
        return to_answer(external_apps::editors().open_paths_in_lightroom(paths, catalog));
      },
      args::required<Paths>("paths"), args::optional<std::string>("catalog"));
}

Result<Json> open_paths_in_photoshop(const ArgReader& a, Call&) {
  return args::with_args(
      a,
      [](Paths paths) {
        return to_answer(external_apps::editors().open_paths_in_photoshop(paths));
      },
      args::required<Paths>("paths"));
}

Result<Json> open_paths_in_capture_one(const ArgReader& a, Call&) {
  return args::with_args(
      a,
      [](Paths paths) {
        return to_answer(external_apps::editors().open_paths_in_capture_one(paths));
      },
      args::required<Paths>("paths"));
}

Result<Json> write_binary_file(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&call](std::string path, args::BytesOrUpload data) {
        // The window label goes along because an upload ticket is claimed for a particular window.
        // Moving data avoids copying what may be a large byte array.
        return to_answer(write_bytes_to(path, std::move(data), call.window_label));
      },
      args::required<std::string>("path"), args::required<args::BytesOrUpload>("data"));
}

}  // namespace

// The names are what the page calls, so they must stay in step with it even if a handler is
// renamed.
void register_application_commands(CommandTable& t) {
  // The dialog commands run as tasks too, so waiting for the user's choice does not hold up the
  // main thread.
  t.add("open_files_dialog", Runs::kTask, open_files_dialog);
  t.add("open_folder_dialog", Runs::kTask, open_folder_dialog);
  t.add("open_lrcat_file_dialog", Runs::kTask, open_lrcat_file_dialog);
  // Waits for the notification service's answer, so it runs as a task rather than on the main
  // thread, which delivers that answer.
  t.add("show_desktop_notification", Runs::kTask, show_desktop_notification);
  t.add("open_paths_in_lightroom", Runs::kTask, open_paths_in_lightroom);
  t.add("open_paths_in_photoshop", Runs::kTask, open_paths_in_photoshop);
  t.add("open_paths_in_capture_one", Runs::kTask, open_paths_in_capture_one);
  // The one command here that runs on the main thread, so its handler must not block: that thread
  // also delivers the notification service's answer.
  t.add("cancel_download", Runs::kMain, cancel_download);
  t.add("download_files", Runs::kTask, download_files);
  // This handler is the one defined above; the file, media and upload handlers around it come from
  // the included headers.
  t.add("write_binary_file", Runs::kTask, write_binary_file);
  t.add("read_file_bytes", Runs::kTask, read_file_bytes);
  t.add("fetch_http_bytes", Runs::kTask, fetch_http_bytes);
  t.add("extract_gallery_music_audio", Runs::kTask, extract_gallery_music_audio);
  t.add("cache_remote_media", Runs::kTask, cache_remote_media);
  t.add("cache_album_images", Runs::kTask, cache_album_images);
  t.add("generate_video_poster", Runs::kTask, generate_video_poster);
  t.add("video_thumbnail", Runs::kTask, video_thumbnail);
  t.add("stat_file", Runs::kTask, stat_file);
  t.add("path_exists", Runs::kTask, path_exists);
  t.add("cleanup_temp_files", Runs::kTask, cleanup_temp_files);
  t.add("read_image_metadata_cmd", Runs::kTask, read_image_metadata_cmd);
  t.add("make_renditions_to_temp", Runs::kTask, make_renditions_to_temp);
  t.add("compress_proof_to_temp", Runs::kTask, compress_proof_to_temp);
  t.add("compress_to_temp", Runs::kTask, compress_to_temp);
  t.add("collect_upload_paths", Runs::kTask, collect_upload_paths);
  t.add("get_file_sizes", Runs::kTask, get_file_sizes);
  t.add("upload_video_tus", Runs::kTask, upload_video_tus);
  t.add("upload_video_simple", Runs::kTask, upload_video_simple);
  t.add("upload_file_part", Runs::kTask, upload_file_part);
  t.add("upload_file", Runs::kTask, upload_file);
}

}  // namespace nobra::commands
