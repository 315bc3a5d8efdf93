// The ffmpeg program as our stand-in for the platform's audio converter and frame grabber.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"
#include "src/process/child_process.h"

namespace nobra::ffmpeg {

// Runs ffmpeg on one local input and one local output:
//   ffmpeg <fixed options> <input_options> -i <input> <output_options> <output>
// Both paths are passed as absolute "file:" addresses, so no name is ever taken for an option,
// a protocol or a device, and the input may only reach local files. Overwrites the output.
Result<child_process::Finished> run(const std::vector<std::string>& input_options,
                                    const std::filesystem::path& input,
                                    const std::vector<std::string>& output_options,
                                    const std::filesystem::path& output,
                                    std::chrono::seconds limit);

}  // namespace nobra::ffmpeg
