/*
 * Looks up and decompresses the embedded page files, and builds each HTML file's content policy
 * from the script hashes.
 */
#include "shell/assets.h"

#include <brotli/decode.h>

namespace nobra::assets {

std::optional<Asset> find(std::string_view key) {
  for (const auto& packed : packed_assets()) {
    if (key != packed.key) continue;
    Asset asset{packed.mime_type, std::string(packed.size, '\0')};
    size_t decoded_size = packed.size;
    auto result =
        BrotliDecoderDecompress(packed.packed_size, packed_blob() + packed.offset, &decoded_size,
                                reinterpret_cast<uint8_t*>(asset.content.data()));
    // A stream that decodes to another length than the table states counts as not found, so no
    // padded content gets out.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != packed.size) return std::nullopt;
    return asset;
  }
  return std::nullopt;
}

std::string content_security_policy(std::string_view policy, std::string_view html_key) {
  std::string sources;
  for (const auto& hash : global_script_hashes()) sources += " " + hash;
  for (const auto& [key, hash] : html_script_hashes()) {
    if (key == html_key) sources += " " + hash;
  }
  std::string result(policy);
  // The policy passed in should hold no script-src of its own, as browsers ignore a repeated
  // directive.
  if (!sources.empty()) result += "; script-src 'self'" + sources;
  return result;
}

}  // namespace nobra::assets
