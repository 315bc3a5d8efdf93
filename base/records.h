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

// A failed upload's `error_code` (on the wire only beside a failure) tells failures apart:
// "url_refused" when the storage refused the signed address (a new one may succeed), "http_status"
// for another refusal, or the bridge's code of the request's own failure ("timed_out", "other").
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

// A failed upload's code travels only beside the failure: a success reads as it always has.
template <class BasicJson, class Record>
void upload_code_to_json(BasicJson& j, const Record& record) {
  if (record.error_code) j["error_code"] = *record.error_code;
}
template <class BasicJson, class Record>
void upload_code_from_json(const BasicJson& j, Record& record) {
  record.error_code.reset();
  if (j.contains("error_code") && !j["error_code"].is_null()) {
    record.error_code = j["error_code"].template get<std::string>();
  }
}

template <class BasicJson,
          std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>
inline void to_json(BasicJson& j, const UploadResult& r) {
  j = BasicJson{{"file_id", r.file_id}, {"success", r.success}, {"error", r.error}};
  upload_code_to_json(j, r);
}
template <class BasicJson,
          std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>
inline void from_json(const BasicJson& j, UploadResult& r) {
  j.at("file_id").get_to(r.file_id);
  j.at("success").get_to(r.success);
  j.at("error").get_to(r.error);
  upload_code_from_json(j, r);
}
template <class BasicJson,
          std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>
inline void to_json(BasicJson& j, const PartUploadResult& r) {
  j = BasicJson{
      {"file_id", r.file_id}, {"success", r.success}, {"etag", r.etag}, {"error", r.error}};
  upload_code_to_json(j, r);
}
template <class BasicJson,
          std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>
inline void from_json(const BasicJson& j, PartUploadResult& r) {
  j.at("file_id").get_to(r.file_id);
  j.at("success").get_to(r.success);
  j.at("etag").get_to(r.etag);
  j.at("error").get_to(r.error);
  upload_code_from_json(j, r);
}

NOBRA_JSON_RECORD(DownloadProgress, job_id, completed, total)
NOBRA_JSON_RECORD(DownloadSummary, saved, failed, cancelled)
NOBRA_JSON_RECORD(CacheImageResult, storage_key, path, reused)
NOBRA_JSON_RECORD(PosterFileResult, temp_path, size)

}  // namespace nobra
