/*
 * Turns each command's named arguments into typed values and hands them to the module that does
 * the work. args::with_args pairs a lambda with its readers, and the lambda's result becomes the
 * answer through to_answer, a plain Json or one of the byte helpers. Readers match the lambda's
 * parameters by position, so both lists must keep the same order: several neighbours are both
 * Text, and swapping them would still compile. Handlers that need the application or the calling
 * window take them from Call; the others leave it unnamed.
 */
#include "src/lib/file_commands.h"

#include "src/album_cache.h"
#include "src/byte_reads.h"
#include "src/download.h"
#include "src/image_metadata.h"
#include "src/lib/byte_answers.h"
#include "src/media_cache.h"
#include "src/paths.h"
#include "src/stream_upload.h"
#include "src/upload.h"
#include "src/video.h"

namespace nobra::commands {

namespace {

using args::ArgReader;
using args::optional;
using args::required;
using Text = std::string;
using Texts = std::vector<std::string>;

// A failure passes its error on, and only a success reaches memory_bytes_answer. The bytes are
// moved, because a whole download may be held here.
Result<Json> bytes_answer(Result<std::vector<std::uint8_t>> bytes, const std::string& window) {
  if (!bytes) return std::move(bytes).take_error();
  return memory_bytes_answer(std::move(bytes).value(), window);
}

}  // namespace

// jobId is also the key download_files takes, so a page cancels with the id it started with. The
// answer is a fixed null and does not tell whether a job was stopped.
Result<Json> cancel_download(const ArgReader& a, Call&) {
  return args::with_args(
      a,
      [](Text job_id) {
        download::cancel_download(job_id);
        return Result<Json>(Json(nullptr));
      },
      required<Text>("jobId"));
}

Result<Json> download_files(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&](Text job_id, Text dest_dir, std::vector<DownloadItem> items) {
        return to_answer(download::download_files(call.app, job_id, dest_dir, items));
      },
      required<Text>("jobId"), required<Text>("destDir"),
      required<std::vector<DownloadItem>>("items"));
}

// Hands over the path, not loaded bytes, so the reading is left to file_bytes_answer.
Result<Json> read_file_bytes(const ArgReader& a, Call& call) {
  return args::with_args(
      a, [&](Text path) { return file_bytes_answer(path, call.window_label); },
      required<Text>("path"));
}

// Unlike read_file_bytes, this has the whole body in memory before the answer is made.
Result<Json> fetch_http_bytes(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&](Text url) { return bytes_answer(album_cache::fetch_http_bytes(url), call.window_label); },
      required<Text>("url"));
}

// Answers the path of an audio file. An address ending in "song.M4A?x=1" is cached with the
// extension "m4a", which already counts as audio, so that file is the answer. One ending in
// "clip.mp4" is cached as "mp4" and gets an MP3 beside it, which later calls reuse.
Result<Json> extract_gallery_music_audio(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&](Text url) { return to_answer(album_cache::extract_gallery_music_audio(call.app, url)); },
      required<Text>("url"));
}

// Answers the path of the downloaded file in its own format. A cached file with at least one byte
// is answered without a new request.
Result<Json> cache_remote_media(const ArgReader& a, Call& call) {
  return args::with_args(
      a, [&](Text url) { return to_answer(album_cache::cache_remote_media(call.app, url)); },
      required<Text>("url"));
}

Result<Json> cache_album_images(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&](std::vector<CacheImageItem> items) {
        return to_answer(album_cache::cache_album_images(call.app, items));
      },
      required<std::vector<CacheImageItem>>("items"));
}

// watermarkLabel stays an optional, so a missing label and an empty one remain different values
// for the video code.
Result<Json> generate_video_poster(const ArgReader& a, Call&) {
  return args::with_args(
      a,
      [](Text file_path, std::optional<Text> label) {
        return to_answer(video::generate_video_poster(file_path, std::move(label)));
      },
      required<Text>("filePath"), optional<Text>("watermarkLabel"));
}

Result<Json> video_thumbnail(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Text file_path) { return to_answer(video::video_thumbnail(file_path)); },
      required<Text>("filePath"));
}

Result<Json> stat_file(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Text path) { return to_answer(paths::stat_file(path)); }, required<Text>("path"));
}

// paths::path_exists returns a plain value, not a Result, so it is wrapped directly instead of
// going through to_answer.
Result<Json> path_exists(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Text path) { return Result<Json>(Json(paths::path_exists(path))); },
      required<Text>("path"));
}

Result<Json> cleanup_temp_files(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Texts list) { return to_answer(upload::cleanup_temp_files(list)); },
      required<Texts>("paths"));
}

Result<Json> read_image_metadata_cmd(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Text file_path) { return to_answer(upload::read_image_metadata(file_path)); },
      required<Text>("filePath"));
}

Result<Json> make_renditions_to_temp(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Text file_path) { return to_answer(upload::make_renditions_to_temp(file_path)); },
      required<Text>("filePath"));
}

Result<Json> compress_proof_to_temp(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Text file_path) { return to_answer(upload::compress_proof_to_temp(file_path)); },
      required<Text>("filePath"));
}

// The three trailing settings are passed on as optionals, so "not given" stays distinct from false
// or an empty name, and no default is chosen here. The type of quality limits it to 0 through 255.
Result<Json> compress_to_temp(const ArgReader& a, Call&) {
  return args::with_args(
      a,
      [](Text file_path, std::uint32_t max_width, std::uint8_t quality,
         std::optional<Text> studio_name, std::optional<bool> watermark,
         std::optional<bool> show_logo) {
        return to_answer(upload::compress_to_temp(file_path, max_width, quality, studio_name,
                                                  watermark, show_logo));
      },
      required<Text>("filePath"), required<std::uint32_t>("maxWidth"),
      required<std::uint8_t>("quality"), optional<Text>("studioName"), optional<bool>("watermark"),
      optional<bool>("showLogo"));
}

Result<Json> collect_upload_paths(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Texts list) { return to_answer(paths::collect_upload_paths(list)); },
      required<Texts>("paths"));
}

Result<Json> get_file_sizes(const ArgReader& a, Call&) {
  return args::with_args(
      a, [](Texts list) { return Result<Json>(Json(paths::get_file_sizes(list))); },
      required<Texts>("paths"));
}

// Takes no content type, unlike the other three upload handlers.
Result<Json> upload_video_tus(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&](Text url, Text file_path, Text file_id) {
        return to_answer(stream_upload::upload_video_tus(call.app, url, file_path, file_id));
      },
      required<Text>("url"), required<Text>("filePath"), required<Text>("fileId"));
}

Result<Json> upload_video_simple(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&](Text url, Text file_path, Text file_id, Text content_type) {
        return to_answer(
            stream_upload::upload_video_simple(call.app, url, file_path, file_id, content_type));
      },
      required<Text>("url"), required<Text>("filePath"), required<Text>("fileId"),
      required<Text>("contentType"));
}

// offset and length are 64-bit so that parts beyond 4 GiB can be named: offset 5368709120, which
// is 5 GiB, would not fit in 32 bits. Both are passed on as given, without comparing them to the
// file's size here.
Result<Json> upload_file_part(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&](Text url, Text file_path, Text file_id, std::uint64_t offset, std::uint64_t length,
          Text content_type) {
        return to_answer(stream_upload::upload_file_part(call.app, url, file_path, file_id, offset,
                                                         length, content_type));
      },
      required<Text>("url"), required<Text>("filePath"), required<Text>("fileId"),
      required<std::uint64_t>("offset"), required<std::uint64_t>("length"),
      required<Text>("contentType"));
}

// Takes the same arguments in the same order as upload_video_simple; only the function called
// differs.
Result<Json> upload_file(const ArgReader& a, Call& call) {
  return args::with_args(
      a,
      [&](Text url, Text file_path, Text file_id, Text content_type) {
        return to_answer(
            stream_upload::upload_file(call.app, url, file_path, file_id, content_type));
      },
      required<Text>("url"), required<Text>("filePath"), required<Text>("fileId"),
      required<Text>("contentType"));
}

}  // namespace nobra::commands
