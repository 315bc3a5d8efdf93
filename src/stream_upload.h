// Sends local files to storage URLs the studio service issued: whole files and byte ranges as
// PUT, videos resumably (tus 1.0.0 core) or as one multipart form. Each call reports progress
// with "upload-progress" to every window and answers a result record; only a problem with the
// local file (or a client that cannot be made) fails the call itself.
//
// Thread contract: blocking calls meant for worker threads; any number may run at once. Whole
// and part uploads share one process-wide connection pool; each video call has its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/app_handle.h"
#include "base/records.h"
#include "base/result.h"
#include "src/http/http.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::stream_upload {

inline constexpr std::uint64_t kTusChunkSize = 52'428'800;

// Time limits of the upload requests. The defaults are the product's; tests shorten them.
struct UploadTimeouts {
  // upload_file and upload_file_part.
  http::Timeouts file{std::chrono::seconds(30), std::chrono::seconds(120),
                      std::chrono::seconds(120)};
  // upload_video_tus and upload_video_simple: only guards against a connection that stops
  // moving, so a long transfer on a slow link is never cut off.
  http::Timeouts video{std::chrono::seconds(0), std::chrono::seconds(120),
                       std::chrono::seconds(120)};
};
void set_upload_timeouts(const UploadTimeouts& timeouts);
UploadTimeouts upload_timeouts();

// Streams the whole file as one PUT with Content-Type and Content-Length, one progress event
// per 4,096-byte chunk handed to the connection. Fails with "Failed to open file '{}': {}" or
// "Failed to read metadata for '{}': {}".
Result<UploadResult> upload_file(AppHandle& app, const std::string& url,
                                 const std::string& file_path, const std::string& file_id,
                                 const std::string& content_type);

// Sends bytes [offset, offset + length) of the file as one PUT and hands back the storage's
// ETag without its quotes. One progress event once the request head has gone out. Fails with
// "Failed to open file '{}': {}", "Failed to seek in '{}': {}" or
// "Failed to read part from '{}': {}".
Result<PartUploadResult> upload_file_part(AppHandle& app, const std::string& url,
                                          const std::string& file_path, const std::string& file_id,
                                          std::uint64_t offset, std::uint64_t length,
                                          const std::string& content_type);

// Asks the existing upload resource for its offset (HEAD) and sends the rest of the file in
// PATCH chunks of 50 MiB, one progress event before the first chunk and one after each
// accepted chunk. Fails with "Failed to open file '{}': {}", "Failed to read metadata for
// '{}': {}", "Failed to seek in '{}': {}" or "Failed to read chunk from '{}': {}".
Result<UploadResult> upload_video_tus(AppHandle& app, const std::string& url,
                                      const std::string& file_path, const std::string& file_id);

// POSTs the file as the field "file" of a multipart form, one progress event per 4,096-byte
// chunk. Fails with "Failed to open file '{}': {}", "Failed to read metadata for '{}': {}" or
// "Invalid content type '{}': {}".
Result<UploadResult> upload_video_simple(AppHandle& app, const std::string& url,
                                         const std::string& file_path, const std::string& file_id,
                                         const std::string& content_type);

// Whether a storage refusal is about the signed address itself (a wrong signature, an expired
// address), which a freshly signed address may cure.
bool refuses_signed_address(long status, std::string_view body);

// Adds this module's commands to the application's table.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::stream_upload
