// Handlers of the commands that collect, read, prepare, upload, download and cache files. Each is
// named after its command and registered by register_application_commands.
#pragma once

#include "src/lib/commands.h"

namespace nobra::commands {

// Takes jobId and answers null once the cancellation has been passed on.
Result<Json> cancel_download(const args::ArgReader& a, Call& call);
Result<Json> download_files(const args::ArgReader& a, Call& call);
// Takes path, and uses the calling window's label to make the answer.
Result<Json> read_file_bytes(const args::ArgReader& a, Call& call);
Result<Json> fetch_http_bytes(const args::ArgReader& a, Call& call);
// May hold its thread for long: a download, then a conversion limited to 600 seconds.
Result<Json> extract_gallery_music_audio(const args::ArgReader& a, Call& call);
Result<Json> cache_remote_media(const args::ArgReader& a, Call& call);
Result<Json> cache_album_images(const args::ArgReader& a, Call& call);
Result<Json> generate_video_poster(const args::ArgReader& a, Call& call);
Result<Json> video_thumbnail(const args::ArgReader& a, Call& call);
Result<Json> stat_file(const args::ArgReader& a, Call& call);
// Takes path; the lookup itself has no error result.
Result<Json> path_exists(const args::ArgReader& a, Call& call);
Result<Json> cleanup_temp_files(const args::ArgReader& a, Call& call);
Result<Json> read_image_metadata_cmd(const args::ArgReader& a, Call& call);
Result<Json> make_renditions_to_temp(const args::ArgReader& a, Call& call);
Result<Json> compress_proof_to_temp(const args::ArgReader& a, Call& call);
// filePath, maxWidth and quality are required; studioName, watermark and showLogo may be left out.
Result<Json> compress_to_temp(const args::ArgReader& a, Call& call);
Result<Json> collect_upload_paths(const args::ArgReader& a, Call& call);
// Takes paths, a list, and gives one answer for all of them.
Result<Json> get_file_sizes(const args::ArgReader& a, Call& call);
Result<Json> upload_video_tus(const args::ArgReader& a, Call& call);
Result<Json> upload_video_simple(const args::ArgReader& a, Call& call);
// Needs offset and length besides the arguments of upload_file, since it concerns one stretch of
// the file.
Result<Json> upload_file_part(const args::ArgReader& a, Call& call);
Result<Json> upload_file(const args::ArgReader& a, Call& call);

}  // namespace nobra::commands
