/*
 * Turns a local video file into a still picture by having ffmpeg write one PNG frame into a
 * scratch folder. The frame either becomes a Base64 data URL or is decoded, shrunk, optionally
 * marked and written as a JPEG into the upload temporary folder. Both routes start in frame_png,
 * which reads the bytes into memory before the scratch folder goes, so no later step depends on
 * it. Failures travel as messages in Result, and the two command functions turn exceptions into
 * such messages too.
 */
#include "src/video.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "base/base64.h"
#include "base/command_table.h"
#include "base/utf8_text.h"
#include "src/files/file_io.h"
#include "src/files/os_error.h"
#include "src/files/upload_temp.h"
#include "src/imaging/image_decode.h"
#include "src/imaging/imaging.h"
#include "src/imaging/jpeg_encode.h"
#include "src/imaging/vips_image.h"
#include "src/paths.h"
#include "src/process/ffmpeg.h"
#include "src/watermark.h"

namespace nobra::video {
namespace {

// A frame comes in well under a second; a video that hangs the decoder must not hold a worker.
constexpr std::chrono::seconds kGrabLimit{60};
// Caps the width alone, while kPosterFrameSize bounds both sides of the grabbed frame; changing
// one does not change the other.
constexpr int kPosterWidth = 640;
constexpr int kPosterQuality = 80;

std::uint64_t epoch_milliseconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto count = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  // A clock set before 1970 counts below zero; it becomes 0 here instead of wrapping to a huge
  // unsigned number.
  return count < 0 ? 0 : static_cast<std::uint64_t>(count);
}

// The folder of one frame grab, removed with its contents when dropped.
class ScratchFolder {
 public:
  static Result<ScratchFolder> create() {
    const char* tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the folder is not made relative to the working
    // directory.
    const std::filesystem::path base = tmpdir && *tmpdir ? tmpdir : "/tmp";
    std::error_code error;
    std::filesystem::create_directories(base, error);
    if (error) return make_error("Failed to create temp dir: " + os_error_text(error.value()));
    // The time says when; the random part keeps grabs of one millisecond apart.
    std::string pattern =
        (base / ("nobra_vid_thumb_" + std::to_string(epoch_milliseconds()) + "_XXXXXX")).string();
    // mkdtemp creates the folder and replaces the six X characters in place, so pattern holds the
    // real name afterwards.
    if (!::mkdtemp(pattern.data())) {
      return make_error("Failed to create temp dir: " + os_error_text(errno));
    }
    return ScratchFolder(pattern);
  }
  ~ScratchFolder() {
    // A moved-from object has an empty path and owns nothing, so the folder is removed once, by
    // its last owner.
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // The exchange empties the source explicitly, since a plain move would leave its path in an
  // unspecified state and its destructor could delete the folder too early.
  ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  ScratchFolder& operator=(ScratchFolder&&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

// One ffmpeg run writing at most one frame taken `seek` seconds in. Gives the failure message,
// or nothing when ffmpeg ended well (a video shorter than `seek` then leaves no frame).
std::optional<std::string> grab(const std::string& video_path, const std::filesystem::path& output,
                                int size, const char* seek) {
  const std::string box = std::to_string(size);
  // The box is never larger than the frame, so nothing is enlarged: with size 640, a 1920x1080
  // frame becomes 640x360 and a 320x240 frame stays as it is. The single quotes keep the commas
  // inside min() from being read as filter separators.
  const std::string fit =
      "scale=w='min(" + box + ",iw)':h='min(" + box + ",ih)':force_original_aspect_ratio=decrease";
  // With -update 1 the image writer takes the output name literally instead of expecting a
  // numbered sequence.
  auto finished = ffmpeg::run(
      {"-ss", seek}, video_path,
      {"-frames:v", "1", "-an", "-vf", fit, "-update", "1", "-f", "image2", "-c:v", "png"}, output,
      kGrabLimit);
  if (!finished) return "Failed to run ffmpeg: " + finished.error();
  if (finished->succeeded()) return std::nullopt;
  // Standard output is quoted only when standard error is empty; trailing line ends are then cut
  // so that the message stays on one line at its end.
  std::string said = utf8::repair(finished->standard_error.empty() ? finished->standard_output
                                                                   : finished->standard_error);
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  return "ffmpeg failed (" + finished->status_text() + "): " + said;
}

// The file name without its last extension, or "poster" when there is no usable name.
std::string poster_stem(const std::string& video_path) {
  const auto name = paths::last_component(video_path);
  if (!name) return "poster";
  const auto dot = name->rfind('.');
  // Only the last extension goes, so "clip.final.mp4" gives "clip.final"; a name whose only dot
  // comes first, such as ".mov", is kept whole.
  std::string stem = dot == std::string::npos || dot == 0 ? *name : name->substr(0, dot);
  return utf8::is_valid(stem) ? stem : "poster";
}

// Shrinks a frame wider than kPosterWidth and passes others through untouched. A frame grabbed at
// kPosterFrameSize already fits, so the resize serves callers that hand poster_jpeg a larger PNG.
// Example: 1000x333 wants a height of 213, the ratio is the smaller of 0.64 and 213/333, and the
// result is 640x213.
Result<vips::Image> fit_poster_width(vips::Image frame) {
  const int width = frame.width();
  const int height = frame.height();
  if (width <= kPosterWidth) return frame;
  const double wanted_height =
      std::clamp(std::round(double{kPosterWidth} / width * height), 1.0, 4294967295.0);
  // The largest size within kPosterWidth x wanted_height with the frame's aspect ratio.
  const double ratio = std::min(double{kPosterWidth} / width, wanted_height / height);
  const int new_width = std::max(1, static_cast<int>(std::round(width * ratio)));
  const int new_height = std::max(1, static_cast<int>(std::round(height * ratio)));
  return vips::resize_exact(frame, new_width, new_height, VIPS_KERNEL_LANCZOS3);
}

Result<PosterFileResult> poster_for(const std::string& file_path,
                                    const std::optional<std::string>& watermark_label) {
  auto png = frame_png(file_path, kPosterFrameSize);
  if (!png) return std::move(png).take_error();
  auto jpeg = poster_jpeg(*png, watermark_label);
  if (!jpeg) return std::move(jpeg).take_error();
  // The folder is asked for only once the JPEG is complete, so a video that yields no frame leaves
  // no poster behind.
  auto folder = upload::upload_temp_dir();
  if (!folder) return make_error("Failed to create temp dir: " + folder.error());
  // Unique like the photo derivatives beside it: a time in whole milliseconds alone gave two
  // videos of one name, made in the same millisecond, one poster file.
  const auto path =
      *folder / (poster_stem(file_path) + "_" + upload::derivative_uid() + "_poster.jpg");
  if (auto written = upload::write_temp_file(path, *jpeg); !written) {
    return make_error("Failed to write poster: " + written.error());
  }
  return PosterFileResult{utf8::repair(path.native()), jpeg->size()};
}

Result<std::string> thumbnail_for(const std::string& file_path) {
  auto png = frame_png(file_path, kThumbnailFrameSize);
  if (!png) return std::move(png).take_error();
  return "data:image/png;base64," + base64::encode(*png);
}

}  // namespace

Result<std::vector<std::uint8_t>> frame_png(const std::string& video_path, int size) {
  struct stat info {};
  // Checked first so that a path that cannot be reached gets its own message and no ffmpeg run or
  // scratch folder is spent on it.
  if (::stat(video_path.c_str(), &info) != 0) return make_error("File not found: " + video_path);
  auto scratch = ScratchFolder::create();
  if (!scratch) return std::move(scratch).take_error();
  if (!utf8::is_valid(scratch->path().native())) return make_error("Invalid temp path");

  const auto output = scratch->path() / "frame.png";
  std::optional<std::filesystem::path> png;
  // A clip of 0.6 seconds makes ffmpeg end well without a frame at "1", and the second round then
  // takes the frame at "0". A failed run returns at once and is not repeated.
  for (const char* seek : {"1", "0"}) {
    if (auto failure = grab(video_path, output, size, seek)) return make_error(std::move(*failure));
    if ((png = find_png_in_dir(scratch->path()))) break;
  }
  if (!png) return make_error("Thumbnail PNG not found after ffmpeg");
  // The bytes must be read before returning, because the scratch folder's destructor deletes the
  // file.
  auto bytes = file_io::read_whole_file(*png);
  if (!bytes) return make_error("Failed to read thumbnail: " + bytes.error());
  if (bytes->empty()) return make_error("Thumbnail file is empty");
  return bytes;
}

// The match is case-sensitive, so ".PNG" is passed over, and subfolders are not searched. With
// several matches the result depends on the directory's own order.
std::optional<std::filesystem::path> find_png_in_dir(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return std::nullopt;
  // Stepping with increment(error) keeps a listing failure from throwing, as the ++ of a
  // range-based loop could; it ends in nullopt.
  for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) return std::nullopt;
    if (it->path().extension() == ".png") return it->path();
  }
  return std::nullopt;
}

Result<std::vector<std::uint8_t>> poster_jpeg(const std::vector<std::uint8_t>& png,
                                              const std::optional<std::string>& watermark_label) {
  if (!vips::ensure_started()) {
    return make_error("Failed to decode poster frame: " + vips::error_text());
  }
  // The loader does not copy the PNG bytes, so png must outlive the images built on it; adopt
  // takes over the reference returned here.
  VipsImage* decoded = vips_image_new_from_buffer(png.data(), png.size(), "", nullptr);
  if (!decoded) return make_error("Failed to decode poster frame: " + vips::error_text());
  auto fitted = fit_poster_width(vips::Image::adopt(decoded));
  if (!fitted) return make_error("Failed to decode poster frame: " + fitted.error());
  auto rgb = image_decode::to_rgb8(*fitted);
  if (!rgb) return make_error("Failed to decode poster frame: " + rgb.error());
  // libvips computes pixels on demand, so a damaged PNG may be noticed only at a later step; that
  // is why these steps share one message.
  auto image = image_decode::to_rgb_image(*rgb);
  if (!image) return make_error("Failed to decode poster frame: " + image.error());
  // Marking follows the resize, so the text keeps its pixel height on the finished poster. The
  // last argument leaves the logo out.
  if (watermark_label) watermark::apply_preview_watermark(*image, *watermark_label, false);
  auto jpeg = jpeg_encode::encode(*image, kPosterQuality);
  if (!jpeg) return make_error("JPEG encode failed: " + jpeg.error());
  return jpeg;
}

Result<PosterFileResult> generate_video_poster(const std::string& file_path,
                                               std::optional<std::string> watermark_label) {
  // Exceptions such as a failed allocation end here as an error result, after unwinding has
  // already removed the scratch folder.
  try {
    return poster_for(file_path, watermark_label);
  } catch (const std::exception& error) {
    return make_error(std::string("Poster task failed: ") + error.what());
  }
}

Result<std::string> video_thumbnail(const std::string& file_path) {
  try {
    return thumbnail_for(file_path);
  } catch (const std::exception& error) {
    return make_error(std::string("Thumbnail task failed: ") + error.what());
  }
}

void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  // The argument readers stand in the order of the function's parameters. A call without
  // watermarkLabel gives an unmarked poster.
  t.add("generate_video_poster", Runs::kTask,
        bind_args(generate_video_poster, required<Text>("filePath"),
                  optional<Text>("watermarkLabel")));
  t.add("video_thumbnail", Runs::kTask, bind_args(video_thumbnail, required<Text>("filePath")));
}

}  // namespace nobra::video
