// Records that cross the command bridge. Keys are snake_case and serialize in field order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"

namespace nobra {

// One media file found by collect_upload_paths.
struct CollectedFile {
  std::string name;
  std::string path;
  std::uint64_t size = 0;
};

struct ImageMetadata {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string orientation;  // "landscape", "portrait" or "square"
  std::optional<std::string> captured_at;
  std::optional<std::string> camera_id;
};

struct FileStat {
  std::string name;
  std::string path;
  std::uint64_t size = 0;
};

// A derivative written to the temporary folder.
struct CompressResult {
  std::string temp_path;
  std::uint64_t size = 0;
  std::string original_path;
};

struct RenditionTemp {
  std::string name;  // "display", "locked_display", "thumb" or "locked_thumb"
  std::string temp_path;
  std::uint64_t size = 0;
};

// Payload of "upload-progress".
struct UploadProgress {
  std::string file_id;
  std::uint64_t bytes_sent = 0;
  std::uint64_t total_bytes = 0;
};

// A failed upload's `error_code` tells failures apart: "url_refused" when the storage refused
// the signed address (a new one may succeed), "http_status" for another refusal, or the bridge's
// code of the request's own failure ("timed_out", "other").
struct UploadResult {
  std::string file_id;
  bool success = false;
  std::optional<std::string> error;
  std::optional<std::string> error_code;
};

struct PartUploadResult {
  std::string file_id;
  bool success = false;
  std::optional<std::string> etag;
  std::optional<std::string> error;
  std::optional<std::string> error_code;
};

struct DownloadItem {
  std::string url;
  std::string file_name;
};

// Payload of "download-progress".
struct DownloadProgress {
  std::string job_id;
  std::uint64_t completed = 0;
  std::uint64_t total = 0;
};

struct DownloadSummary {
  std::uint64_t saved = 0;
  std::vector<std::string> failed;
  bool cancelled = false;
};

struct CacheImageItem {
  std::string url;
  std::string cache_key;
  std::string storage_key;
};

struct CacheImageResult {
  std::string storage_key;
  std::string path;
  bool reused = false;
};

struct PosterFileResult {
  std::string temp_path;
  std::uint64_t size = 0;
};

struct DialogFilter {
  std::string name;
  std::vector<std::string> extensions;
};

struct OpenFilesDialogOptions {
  bool multiple = false;
  std::vector<DialogFilter> filters;
};

NOBRA_JSON_RECORD(CollectedFile, name, path, size)
NOBRA_JSON_RECORD(ImageMetadata, width, height, orientation, captured_at, camera_id)
NOBRA_JSON_RECORD(FileStat, name, path, size)
NOBRA_JSON_RECORD(CompressResult, temp_path, size, original_path)
NOBRA_JSON_RECORD(RenditionTemp, name, temp_path, size)
NOBRA_JSON_RECORD(UploadProgress, file_id, bytes_sent, total_bytes)
NOBRA_JSON_RECORD(UploadResult, file_id, success, error, error_code)
NOBRA_JSON_RECORD(PartUploadResult, file_id, success, etag, error, error_code)
NOBRA_JSON_RECORD(DownloadProgress, job_id, completed, total)
NOBRA_JSON_RECORD(DownloadSummary, saved, failed, cancelled)
NOBRA_JSON_RECORD(CacheImageResult, storage_key, path, reused)
NOBRA_JSON_RECORD(PosterFileResult, temp_path, size)

}  // namespace nobra
