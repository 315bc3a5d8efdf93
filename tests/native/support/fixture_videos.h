// Small videos made by ffmpeg during a test: a test picture, with or without a tone.
#pragma once

#include <filesystem>
#include <string>

#include "src/process/child_process.h"

namespace nobra::testing {

// Writes a video of the given length and size to `path`; the container follows the extension
// (".webm": VP8 and Vorbis, otherwise MPEG-4 video and AAC). Returns false when ffmpeg failed.
inline bool make_video(const std::filesystem::path& path, double seconds, bool with_audio,
                       const std::string& size = "320x240") {
  const bool webm = path.extension() == ".webm";
  const std::string duration = std::to_string(seconds);
  std::vector<std::string> argv = {
      "ffmpeg", "-nostdin", "-loglevel",
      "error",  "-y",       "-f",
      "lavfi",  "-i",       "testsrc=size=" + size + ":rate=10:duration=" + duration};
  if (with_audio) {
    argv.insert(argv.end(), {"-f", "lavfi", "-i", "sine=frequency=440:duration=" + duration});
  }
  argv.insert(argv.end(), {"-c:v", webm ? "libvpx" : "mpeg4"});
  if (with_audio) argv.insert(argv.end(), {"-c:a", webm ? "libvorbis" : "aac"});
  argv.push_back(path.string());
  auto finished = child_process::run(argv, std::chrono::seconds(60));
  return finished.ok() && finished->succeeded();
}

}  // namespace nobra::testing
