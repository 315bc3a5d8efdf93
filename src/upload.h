// Upload derivatives: the compressed (optionally marked) review copy, the JPEG proof of a RAW
// original and the four renditions, written into the upload temporary folder; and the
// removal of those files when the page is done with them.
//
// Thread contract: plain blocking functions, callable from any worker thread. The image work
// of the three derivative commands is admitted six at a time, first come first served, and
// given 120 seconds from its start (DerivativeGate::shared()).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/records.h"
#include "base/result.h"
#include "src/jobs/derivative_gate.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::upload {

struct RenditionSpec {
  std::string_view name;
  std::uint32_t long_edge;
  std::uint8_t quality;
};

inline constexpr std::array<RenditionSpec, 4> kRenditionSpecs = {{
    {"display", 1600, 90},
    {"locked_display", 900, 78},
    {"thumb", 800, 85},
    {"locked_thumb", 520, 72},
}};

inline constexpr std::uint32_t kProofLongEdge = 1280;
inline constexpr std::uint8_t kProofQuality = 82;

struct EncodedImage {
  std::vector<std::uint8_t> jpeg;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct EncodedRendition {
  std::string name;
  std::vector<std::uint8_t> jpeg;
};

// The image operations, each one blocking call returning its result or its message.

// Decoded by the camera RAW pipeline at most `max_width` wide (0: no limit); marked with the
// preview watermark when `label` is given.
Result<EncodedImage> compress_image(const std::string& path, std::uint32_t max_width,
                                    std::uint8_t quality, const std::optional<std::string>& label,
                                    bool show_logo);
// Decoded by the camera RAW pipeline and brought to the long edge (never enlarged).
Result<EncodedImage> compress_image_long_edge(const std::string& path, std::uint32_t long_edge,
                                              std::uint8_t quality);
// The four renditions of kRenditionSpecs, each made from the one before, turned upright.
Result<std::vector<EncodedRendition>> build_renditions(const std::string& path);

// The file name stem of derivatives: the last component without its last extension, or
// "img" when the path has none.
std::string file_stem(std::string_view path);

// The commands, with the gate they are admitted through.
class Derivatives {
 public:
  explicit Derivatives(DerivativeGate& gate) : gate_(gate) {}

  Result<CompressResult> compress_to_temp(const std::string& file_path, std::uint32_t max_width,
                                          std::uint8_t quality,
                                          const std::optional<std::string>& studio_name,
                                          std::optional<bool> watermark,
                                          std::optional<bool> show_logo);
  Result<CompressResult> compress_proof_to_temp(const std::string& file_path);
  Result<std::vector<RenditionTemp>> make_renditions_to_temp(const std::string& file_path);

 private:
  DerivativeGate& gate_;
};

// The commands through the process-wide gate.
Result<CompressResult> compress_to_temp(const std::string& file_path, std::uint32_t max_width,
                                        std::uint8_t quality,
                                        const std::optional<std::string>& studio_name,
                                        std::optional<bool> watermark,
                                        std::optional<bool> show_logo);
Result<CompressResult> compress_proof_to_temp(const std::string& file_path);
Result<std::vector<RenditionTemp>> make_renditions_to_temp(const std::string& file_path);

// Removes each path that is a regular file inside the upload temporary folder (after
// resolving links, "." and ".."), one after another; anything else is skipped and every
// failure ignored. Never removes the folder itself. Never fails.
Status cleanup_temp_files(const std::vector<std::string>& paths);

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::upload
