#include "src/lib/command_handlers.h"

#include "src/export.h"
#include "src/lib/file_commands.h"

namespace nobra::commands {

namespace {

using args::ArgReader;
using args::Bytes;

Result<Json> write_binary_file(const ArgReader& a, Call&) {
  return args::with_args(
      a,
      [](std::string path, Bytes data) {
        return to_answer(file_export::write_binary_file(path, data));
      },
      args::required<std::string>("path"), args::required<Bytes>("data"));
}

}  // namespace

void register_application_commands(CommandTable& t) {
  t.add("cancel_download", Runs::kMain, cancel_download);
  t.add("download_files", Runs::kTask, download_files);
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
