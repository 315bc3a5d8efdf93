// Local copies of album images in the per-user cache folder "album_images".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_handle.h"
#include "base/records.h"
#include "base/result.h"
#include "src/http/http_get.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::album_cache {

// SipHash-1-3 with the key (k0, k1) over the bytes.
std::uint64_t siphash13(std::uint64_t k0, std::uint64_t k1, std::string_view bytes);

// The name every cache file starts with: 16 lowercase hexadecimal digits of SipHash-1-3 with a
// zero key over the text's UTF-8 bytes followed by one 0xFF byte.
std::string cache_hash_hex(std::string_view text);

// cache_hash_hex(cache_key) followed by ".jpg", whatever the image's format.
std::string file_name_for_key(std::string_view cache_key);

// A folder of the per-user application cache directory; not created here.
Result<std::filesystem::path> cache_subfolder(const AppHandle& app, std::string_view name);

Result<std::filesystem::path> album_cache_dir(const AppHandle& app);

// A client for cache downloads: 120 s for each whole request.
http_get::Options cache_client_options();

// Fetches url and writes its body at path. The body arrives whole before anything is written,
// and is written under a temporary name then renamed, so a cut write is never taken for a file.
Status download_to_path(http_get::Client& client, const std::string& url,
                        const std::filesystem::path& path);

// Finds each item in the cache or downloads it, six at a time. Results come in the order the
// items finished; the first failure (in that order) fails the call.
Result<std::vector<CacheImageResult>> cache_album_images(AppHandle& app,
                                                         const std::vector<CacheImageItem>& items);

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::album_cache
