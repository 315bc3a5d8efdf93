#include "src/download.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <mutex>
#include <system_error>

#include "base/command_table.h"
#include "base/log.h"
#include "base/utf8_text.h"
#include "src/files/file_io.h"
#include "src/files/os_error.h"
#include "src/http/http.h"
#include "src/http/http_get.h"
#include "src/jobs/parallel.h"

namespace nobra::download {
namespace {

constexpr std::size_t kParallelTransfers = 4;
constexpr std::string_view kCancelled = "cancelled";

struct CancelledJobs {
  std::mutex mutex;
  std::unordered_set<std::string> ids;
};

CancelledJobs& cancelled_jobs() {
  static CancelledJobs jobs;
  return jobs;
}

// Removes the job's mark and tells whether it was there.
bool take_cancel_mark(const std::string& job_id) {
  auto& jobs = cancelled_jobs();
  std::lock_guard lock(jobs.mutex);
  return jobs.ids.erase(job_id) > 0;
}

// Shared by every job, so connections stay open between items and jobs.
http_get::Client& download_client() {
  static http_get::Client client(http_get::Options{.connect_timeout = std::chrono::seconds(20),
                                                   .total_timeout = std::chrono::seconds(0),
                                                   .idle_timeout = std::chrono::seconds(60)});
  return client;
}

constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

// Reads the character at `offset` and gives the offset after it; an invalid byte reads as
// kInvalid and is stepped over alone.
std::size_t decode_at(std::string_view text, std::size_t offset, std::uint32_t& code_point) {
  const gunichar c =
      g_utf8_get_char_validated(text.data() + offset, static_cast<gssize>(text.size() - offset));
  if (c > 0x10FFFF) {
    code_point = kInvalid;
    return offset + 1;
  }
  code_point = c;
  return static_cast<std::size_t>(g_utf8_next_char(text.data() + offset) - text.data());
}

// Paths that differ only in letter case share a key.
std::string comparison_key(const std::filesystem::path& path) {
  return utf8::to_lower(utf8::repair(path.native()));
}

bool is_forbidden(std::uint32_t c) {
  switch (c) {
    case '"':
    case '%':
    case '*':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '|':
      return true;
    default:
      return c < 32 || (c >= 127 && c <= 159) || c == kInvalid;
  }
}

// Something at the path: a file, a folder, or a link whose target exists.
bool exists_on_disk(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Any entry at the path, a dangling link included: a ".part" file is opened for writing there.
bool entry_on_disk(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool is_taken(const std::filesystem::path& candidate, const ReservedPaths& reserved) {
  const auto temp = part_path(candidate);
  return reserved.contains(candidate) || reserved.contains(temp) || exists_on_disk(candidate) ||
         entry_on_disk(temp);
}

// One item from start to end; the temporary file never outlives a failure.
Status transfer(const DownloadItem& item, const std::filesystem::path& destination,
                const std::string& job_id) {
  if (is_cancelled(job_id)) return make_error(std::string(kCancelled), ErrorCode::kCancelled);
  const auto temp = part_path(destination);
  Status outcome;
  try {
    outcome = fetch_to(item.url, temp, destination, job_id);
  } catch (const std::exception& e) {
    outcome = make_error(e.what());
  }
  if (!outcome) ::unlink(temp.c_str());
  return outcome;
}

void report_failure(const std::string& file_name, const std::string& error) {
  log("download", file_name, ": ", error);
}

}  // namespace

bool ReservedPaths::contains(const std::filesystem::path& path) const {
  return keys_.count(comparison_key(path)) > 0;
}

void ReservedPaths::insert(const std::filesystem::path& path) {
  keys_.insert(comparison_key(path));
}

void cancel_download(const std::string& job_id) {
  auto& jobs = cancelled_jobs();
  std::lock_guard lock(jobs.mutex);
  jobs.ids.insert(job_id);
}

bool is_cancelled(const std::string& job_id) {
  auto& jobs = cancelled_jobs();
  std::lock_guard lock(jobs.mutex);
  return jobs.ids.count(job_id) > 0;
}

std::string sanitize_file_name(std::string_view requested) {
  std::string name;
  name.reserve(requested.size());
  for (std::size_t offset = 0; offset < requested.size();) {
    std::uint32_t c = 0;
    const std::size_t next = decode_at(requested, offset, c);
    if (is_forbidden(c)) {
      name += '-';
    } else {
      name.append(requested.substr(offset, next - offset));
    }
    offset = next;
  }
  return name;
}

std::filesystem::path reserve_path(const std::filesystem::path& folder, std::string_view requested,
                                   ReservedPaths& reserved) {
  const std::string sanitized = sanitize_file_name(requested);
  std::string_view trimmed = utf8::trim(sanitized);
  trimmed.remove_prefix(std::min(trimmed.find_first_not_of('.'), trimmed.size()));
  const std::string name = trimmed.empty() ? "file" : std::string(trimmed);

  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);

  auto candidate = folder / name;
  for (std::uint64_t n = 1; is_taken(candidate, reserved); ++n) {
    candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
  }
  reserved.insert(candidate);
  reserved.insert(part_path(candidate));
  return candidate;
}

std::filesystem::path part_path(const std::filesystem::path& destination) {
  return std::filesystem::path(destination.native() + ".part");
}

Status fetch_to(const std::string& url, const std::filesystem::path& temp_path,
                const std::filesystem::path& destination, const std::string& job_id) {
  file_io::UniqueFd file;
  const auto outcome = download_client().get(
      url,
      [&](long status) -> std::string {
        if (status < 200 || status > 299) return "HTTP " + http::status_line(status);
        auto created = file_io::create_for_writing(temp_path);
        if (!created) return created.error();
        file = std::move(*created);
        return {};
      },
      [&](std::string_view chunk) -> std::string {
        if (is_cancelled(job_id)) return std::string(kCancelled);
        auto written = file_io::write_all(file.get(), chunk);
        return written ? std::string() : written.error();
      });
  if (!outcome.ok()) {
    // A read error that comes after a cancellation counts as the cancellation.
    if (!outcome.failed_before_body() && is_cancelled(job_id)) {
      return make_error(std::string(kCancelled), ErrorCode::kCancelled);
    }
    return make_error(outcome.error);
  }
  if (auto closed = file.close(); !closed) return closed;
  if (::rename(temp_path.c_str(), destination.c_str()) != 0) {
    return os_error(errno);
  }
  return {};
}

Result<DownloadSummary> download_files(AppHandle& app, const std::string& job_id,
                                       const std::string& dest_dir,
                                       const std::vector<DownloadItem>& items) {
  const std::filesystem::path folder(dest_dir);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) return make_error("Couldn't open that folder: " + os_error_text(error.value()));

  // Every name is fixed before the first request, so items never race for one.
  ReservedPaths reserved;
  std::vector<std::filesystem::path> destinations;
  destinations.reserve(items.size());
  for (const auto& item : items)
    destinations.push_back(reserve_path(folder, item.file_name, reserved));

  std::mutex mutex;
  DownloadSummary summary;
  std::uint64_t completed = 0;
  const std::uint64_t total = items.size();
  run_bounded(items.size(), kParallelTransfers, [&](std::size_t index) {
    const auto& item = items[index];
    const Status outcome = transfer(item, destinations[index], job_id);
    std::lock_guard lock(mutex);
    ++completed;
    if (outcome) {
      ++summary.saved;
    } else if (outcome.code() != ErrorCode::kCancelled) {
      report_failure(item.file_name, outcome.error());
      summary.failed.push_back(item.file_name);
    }
    try {
      app.emit("download-progress", Json(DownloadProgress{job_id, completed, total}));
    } catch (...) {
      // Progress is advisory: a lost event changes nothing.
    }
  });

  summary.cancelled = take_cancel_mark(job_id);
  return summary;
}

void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  t.add("cancel_download", Runs::kMain, bind_args(cancel_download, required<Text>("jobId")));
  t.add("download_files", Runs::kTask,
        bind_args(download_files, required<Text>("jobId"), required<Text>("destDir"),
                  required<std::vector<DownloadItem>>("items")));
}

}  // namespace nobra::download
