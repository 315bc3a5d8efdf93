/*
 * Keeps downloaded album images on disk under names computed from their cache keys, so a key leads
 * to its file without an index. cache_album_images makes the folder, then runs cache_one for
 * several items at once; each derives its path through file_name_for_key and siphash13, returns
 * early when the file is there, and otherwise calls download_to_path. The workers share one HTTP
 * client and one result list, which a mutex guards.
 */
#include "src/album_cache.h"

#include <sys/stat.h>

#include <bit>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>

#include "base/command_table.h"
#include "base/utf8_text.h"
#include "src/files/file_io.h"
#include "src/files/os_error.h"
#include "src/jobs/parallel.h"
#include "src/media_cache.h"

namespace nobra::album_cache {
namespace {

constexpr std::size_t kParallelDownloads = 6;

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  void absorb(std::uint64_t word) {
    v3 ^= word;
    // One round per word is the 1 in SipHash-1-3; the three closing rounds in siphash13 are the 3.
    round();
    v0 ^= word;
  }
};

// count must be at most 8, or the shift would exceed the word. The bytes 0x61, 0x62 give 0x6261
// whatever the machine's byte order, so file names do not depend on it.
std::uint64_t little_endian_word(const unsigned char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i) word |= std::uint64_t{bytes[i]} << (8 * i);
  return word;
}

Result<CacheImageResult> cache_one(http_get::Client& client, const std::filesystem::path& folder,
                                   const CacheImageItem& item) {
  const auto path = folder / file_name_for_key(item.cache_key);
  struct stat info {};
  // An empty file counts as a miss and is downloaded again.
  if (::stat(path.c_str(), &info) == 0 && info.st_size > 0) {
    return CacheImageResult{item.storage_key, utf8::repair(path.native()), true};
  }
  if (auto downloaded = download_to_path(client, item.url, path); !downloaded) {
    return std::move(downloaded).take_error();
  }
  return CacheImageResult{item.storage_key, utf8::repair(path.native()), false};
}

}  // namespace

std::uint64_t siphash13(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  SipState state{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
                 k1 ^ 0x7465646279746573ULL};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t offset = 0; offset < whole; offset += 8) {
    state.absorb(little_endian_word(data + offset, 8));
  }
  // The last word holds the 0 to 7 bytes left over and, in its top byte, the length modulo 256.
  // The text `abc` with the 0xFF from cache_hash_hex is 4 bytes and gives 0x04000000ff636261. It
  // is absorbed even when no bytes are left over.
  state.absorb(little_endian_word(data + whole, bytes.size() - whole) |
               (std::uint64_t{bytes.size() & 0xff} << 56));
  state.v2 ^= 0xff;
  for (int i = 0; i < 3; ++i) state.round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

std::string cache_hash_hex(std::string_view text) {
  std::string bytes(text);
  // Part of how names are defined: without this byte the names would change and files already
  // cached would no longer be found.
  bytes.push_back(static_cast<char>(0xFF));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(siphash13(0, 0, bytes)));
  return hex;
}

std::string file_name_for_key(std::string_view cache_key) {
  return cache_hash_hex(cache_key) + ".jpg";
}

Result<std::filesystem::path> cache_subfolder(const AppHandle& app, std::string_view name) {
  const auto root = app.app_cache_dir();
  // Joined to an empty root, the name would be a relative path and the cache would land in the
  // working directory.
  if (root.empty()) return make_error("Cache dir unavailable: no per-user cache folder is known");
  return root / name;
}

Result<std::filesystem::path> album_cache_dir(const AppHandle& app) {
  return cache_subfolder(app, "album_images");
}

http_get::Options cache_client_options() {
  return http_get::Options{.total_timeout = std::chrono::seconds(120)};
}

Status download_to_path(http_get::Client& client, const std::string& url,
                        const std::filesystem::path& path) {
  std::vector<std::uint8_t> body;
  const auto outcome = client.get_body(url, body);
  if (!outcome.ok()) {
    return make_error(http_get::failure_message(outcome, "Download", url), outcome.code);
  }
  // Refused before writing, so an empty answer neither replaces a good file nor leaves one that
  // cache_one would reject.
  if (body.empty()) return make_error("Download empty for '" + url + "'");
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return make_error("Failed to create cache dir: " + os_error_text(error.value()));
  }
  const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
  if (auto written = file_io::write_replacing(path, bytes); !written) {
    return make_error("Failed to write cache file '" + path.string() + "': " + written.error());
  }
  return {};
}

Result<std::vector<CacheImageResult>> cache_album_images(AppHandle& app,
                                                         const std::vector<CacheImageItem>& items) {
  auto folder = album_cache_dir(app);
  if (!folder) return std::move(folder).take_error();
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) return make_error("Failed to create album cache: " + os_error_text(error.value()));

  http_get::Client client(cache_client_options());
  std::mutex mutex;
  std::vector<Result<CacheImageResult>> finished;
  finished.reserve(items.size());
  run_bounded(items.size(), kParallelDownloads, [&](std::size_t index) {
    std::optional<Result<CacheImageResult>> outcome;
    try {
      outcome.emplace(cache_one(client, *folder, items[index]));
    } catch (const std::exception& e) {
      // An exception becomes this item's error instead of escaping into run_bounded.
      outcome.emplace(make_error(e.what()));
    }
    std::lock_guard lock(mutex);
    finished.push_back(std::move(*outcome));
  });

  std::vector<CacheImageResult> results;
  results.reserve(finished.size());
  // Read without the lock, which relies on run_bounded returning only after its last job. A
  // failure drops the whole list but deletes no files, so a later call can find those that
  // arrived.
  for (auto& outcome : finished) {
    if (!outcome) return std::move(outcome).take_error();
    results.push_back(std::move(*outcome));
  }
  return results;
}

void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  t.add("extract_gallery_music_audio", Runs::kTask,
        bind_args(extract_gallery_music_audio, required<Text>("url")));
  t.add("cache_remote_media", Runs::kTask, bind_args(cache_remote_media, required<Text>("url")));
  // Blocks its caller while images download, so it is registered as kTask, unlike the window
  // facilities, which use kMain.
  t.add("cache_album_images", Runs::kTask,
        bind_args(cache_album_images, required<std::vector<CacheImageItem>>("items")));
}

}  // namespace nobra::album_cache
