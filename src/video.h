// Still images from local video files: a JPEG poster in the upload temporary folder, and a small
// PNG thumbnail as a data URL. Frames are taken by ffmpeg.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/records.h"
#include "base/result.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::video {

// Frame sizes: the frame fits in a square of this side, never enlarged.
inline constexpr int kPosterFrameSize = 640;
inline constexpr int kThumbnailFrameSize = 256;

// A PNG frame of the video, 1 s in (the first frame for shorter videos), made in a scratch
// folder of its own that is removed on every way out.
Result<std::vector<std::uint8_t>> frame_png(const std::string& video_path, int size);

// The first entry of the folder whose extension is exactly "png".
std::optional<std::filesystem::path> find_png_in_dir(const std::filesystem::path& folder);

// The poster's JPEG (quality 80) from a PNG frame: at most 640 pixels wide (Lanczos3), 8-bit
// RGB, with the preview mark when a label is given (an empty label included).
Result<std::vector<std::uint8_t>> poster_jpeg(const std::vector<std::uint8_t>& png,
                                              const std::optional<std::string>& watermark_label);

// Writes "{stem}_{milliseconds}_poster.jpg" into the upload temporary folder.
Result<PosterFileResult> generate_video_poster(const std::string& file_path,
                                               std::optional<std::string> watermark_label);

// "data:image/png;base64," and the Base64 of a 256-pixel PNG frame.
Result<std::string> video_thumbnail(const std::string& file_path);

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::video
