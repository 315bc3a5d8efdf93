// Where updates come from and how they are put in place: the manifest, the package download
// over HTTPS (plain HTTP only from this machine), and the replacement of the executable.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "base/result.h"

namespace nobra::addons {

// The manifest's key for this machine's packages.
#if defined(__aarch64__)
inline constexpr char kUpdatePlatform[] = "linux-aarch64";
#else
inline constexpr char kUpdatePlatform[] = "linux-x86_64";
#endif

struct UpdateOffer {
  std::string version;
  std::string current_version;
  std::optional<std::string> date;
  std::optional<std::string> body;
  std::string url;
  std::string signature;

  // {version, currentVersion, date, body}, as the page reads it.
  Json to_page() const;
};

// HTTPS, or plain HTTP to a loopback address (the local test service).
Status check_update_url(std::string_view url);

// Reads {version, notes, pub_date, platforms: {<platform>: {url, signature}}}. Nothing when the
// offered version is not newer than the current one.
Result<std::optional<UpdateOffer>> read_manifest(std::string_view text,
                                                 std::string_view current_version,
                                                 std::string_view platform);

// The file name an offer's package is served under: the last segment of its address's path.
std::string offered_file_name(std::string_view url);

// A verified trusted comment must name the offer it came with: its "version:" field the offered
// version and its "file:" field the package's file name (fields apart by tabs or blanks), so a
// manifest cannot pass an older signed build off as a newer one.
Status check_release_binding(std::string_view trusted_comment, const UpdateOffer& offer);

struct HttpResponse {
  long status = 0;
  std::string body;
};

struct TransferObserver {
  // The body's announced size, once the answer starts (2xx answers only).
  std::function<void(std::optional<std::uint64_t>)> on_started;
  // Each piece of the body as it arrives (2xx answers only).
  std::function<void(std::size_t)> on_chunk;
  const std::atomic<bool>* cancel = nullptr;
};

// GET with redirects that stay on the address's scheme, host and port; the body may not exceed
// `max_bytes`. The message of a failure names no address (addresses may carry signed queries).
Result<HttpResponse> http_get(const std::string& url, std::size_t max_bytes,
                              const TransferObserver& observer = {});

// Replaces the executable atomically with the package's bytes (a program), keeping its mode.
Status install_executable(const std::filesystem::path& target, std::string_view package);

}  // namespace nobra::addons
