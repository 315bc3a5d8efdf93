// The page's own scheme (embedded assets under the content security policy) and the asset:
// scheme that shows local files to the page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/context.h"

typedef struct _WebKitWebContext WebKitWebContext;

namespace nobra::schemes {

inline constexpr char kPageScheme[] = "nobra-app";
inline constexpr char kPageOrigin[] = "nobra-app://localhost";
inline constexpr char kAssetScheme[] = "asset";

// Registers both schemes on the context; call before the context's first web view.
void register_schemes(WebKitWebContext* context, const AppConfig& config);

// The address of a page of the embedded assets, e.g. "index.html#/album-editor".
std::string page_url(std::string_view relative);

// Whether a document address belongs to the page origin.
bool is_page_origin(std::string_view uri);

// An inclusive byte range of a file.
struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

enum class RangeOutcome { kWhole, kPartial, kUnsatisfiable };

struct RangeRequest {
  RangeOutcome outcome = RangeOutcome::kWhole;
  ByteRange range;
};

// Reads a Range header ("bytes=0-99", "bytes=100-", "bytes=-500") against a file size. Only the
// first range of a list is answered; anything that is not a byte range is the whole file.
RangeRequest parse_range(std::string_view header, std::uint64_t size);

// The local path an asset: address names ("asset://localhost/%2Fhome%2Fa.jpg"), or nothing.
std::optional<std::filesystem::path> asset_path(std::string_view uri);

// Whether an absolute path matches one of the scope's patterns: "**" spans any number of
// folders, "*" and "?" stay within one name; everything else is literal.
bool in_asset_scope(std::string_view path, const std::vector<std::string>& scope);

// A local file opened for the asset: scheme; owns its descriptor.
class AssetFile {
 public:
  AssetFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  AssetFile(AssetFile&& other) noexcept : fd_(other.release()), size_(other.size_) {}
  AssetFile& operator=(AssetFile&& other) noexcept;
  ~AssetFile();

  int fd() const { return fd_; }
  std::uint64_t size() const { return size_; }
  // Hands the descriptor over to the caller.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
  std::uint64_t size_;
};

// Opens a file for the asset: scheme without ever blocking: regular files only, and only when
// both the path asked for and the file it resolves to (links followed) lie inside the scope.
// Nothing when refused. May block on a slow disk, so call it off the main thread.
std::optional<AssetFile> open_asset(const std::filesystem::path& path,
                                    const std::vector<std::string>& scope);

}  // namespace nobra::schemes
