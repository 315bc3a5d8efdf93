// The page's files, embedded at build time (brotli) with the script hashes of the policy.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nobra::assets {

struct PackedAsset {
  const char* key;  // path inside the page's build output, with a leading "/"
  const char* mime_type;
  std::size_t offset;  // into packed_blob()
  std::size_t packed_size;
  std::size_t size;  // once decompressed
};

// Generated at build time.
const std::vector<PackedAsset>& packed_assets();
const unsigned char* packed_blob();
// 'sha256-…' of every script file.
const std::vector<std::string>& global_script_hashes();
// (HTML key, 'sha256-…') for each inline script of each HTML file.
const std::vector<std::pair<std::string, std::string>>& html_script_hashes();

struct Asset {
  std::string mime_type;
  std::string content;
};

// The decompressed asset for a key, or nothing when the key is not embedded.
std::optional<Asset> find(std::string_view key);

// The policy with the script hashes that apply to this HTML key appended as script sources.
std::string content_security_policy(std::string_view policy, std::string_view html_key);

}  // namespace nobra::assets
