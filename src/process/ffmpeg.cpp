/*
 * Builds one ffmpeg command line from fixed options, the caller's options and two file addresses,
 * then hands it to child_process::run, whose result and time limit apply unchanged.
 */
#include "src/process/ffmpeg.h"

namespace nobra::ffmpeg {
namespace {

std::string file_address(const std::filesystem::path& path) {
  std::error_code ignored;
  return "file:" + std::filesystem::absolute(path, ignored).string();
}

}  // namespace

Result<child_process::Finished> run(const std::vector<std::string>& input_options,
                                    const std::filesystem::path& input,
                                    const std::vector<std::string>& output_options,
                                    const std::filesystem::path& output,
                                    std::chrono::seconds limit) {
  std::vector<std::string> argv = {"ffmpeg",    "-nostdin", "-hide_banner",
                                   "-loglevel", "error",    "-y"};
  argv.insert(argv.end(), input_options.begin(), input_options.end());
  // ffmpeg applies options to the next file named, so the whitelist must stand before -i; placed
  // later, it would not bind to the input.
  argv.insert(argv.end(), {"-protocol_whitelist", "file", "-i", file_address(input)});
  argv.insert(argv.end(), output_options.begin(), output_options.end());
  argv.push_back(file_address(output));
  return child_process::run(argv, limit);
}

}  // namespace nobra::ffmpeg
