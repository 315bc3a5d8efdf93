#include "src/download.h"

#include <fcntl.h>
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
#include "src/partial_files.h"

namespace nobra::download {
namespace {

constexpr std::size_t kParallelTransfers = 4;
constexpr std::string_view kCancelled = "cancelled";
constexpr std::string_view kPartSuffix = ".part";
// Longest text after the last dot still kept whole as the extension when a name is shortened.
constexpr std::size_t kLongestExtension = 32;
// How many further names an item tries when another program takes its name on disk.
constexpr int kNameRetries = 100;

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

// Marks that reorder the text around them: a right-to-left override in "photo\u202Egpj.exe"
// shows the name as "photoexe.jpg", hiding the real extension.
bool is_bidi_control(std::uint32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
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
      return c < 32 || (c >= 127 && c <= 159) || c == kInvalid || is_bidi_control(c);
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

// The longest file name the folder takes, in bytes, less room for the ".part" suffix.
std::size_t name_limit(const std::filesystem::path& folder) {
  long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (limit <= 0 || limit > 255) limit = 255;
  return static_cast<std::size_t>(limit) - kPartSuffix.size();
}

// The longest start of `text` of at most `bytes` bytes that does not cut a character.
std::string_view utf8_prefix(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Picks the first of name, "stem (1).ext", "stem (2).ext", … that `taken` refuses, each
// shortened to fit the folder's name limit: the stem gives way, the extension stays.
template <class Taken>
std::filesystem::path choose_name(const std::filesystem::path& folder, std::string_view requested,
                                  Taken&& taken) {
  const std::string sanitized = sanitize_file_name(requested);
  std::string_view trimmed = utf8::trim(sanitized);
  trimmed.remove_prefix(std::min(trimmed.find_first_not_of('.'), trimmed.size()));
  const std::string name = trimmed.empty() ? "file" : std::string(trimmed);

  const std::size_t limit = name_limit(folder);
  auto dot = name.rfind('.');
  // An "extension" longer than a few dozen bytes is part of the name, and is shortened with it.
  if (dot != std::string::npos && name.size() - dot > kLongestExtension) dot = std::string::npos;
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);

  const auto fitted = [&](const std::string& suffix) {
    const std::size_t room = limit - extension.size() - suffix.size();
    return folder / (std::string(utf8_prefix(stem, room)) + suffix + extension);
  };
  auto candidate = fitted("");
  for (std::uint64_t n = 1; taken(candidate); ++n) {
    candidate = fitted(" (" + std::to_string(n) + ")");
  }
  return candidate;
}

// Names given to the items of every job running in this process, so two jobs into one folder
// never pick one name; each job gives its names back when it ends.
struct ProcessReservations {
  std::mutex mutex;
  ReservedPaths paths;  // guarded by mutex
};

ProcessReservations& process_reservations() {
  static ProcessReservations* instance = new ProcessReservations;  // used until the process ends
  return *instance;
}

// A name is taken when a job of this process holds it or its ".part" name, or when either is on
// disk (a ".part" file of the user's would otherwise be emptied; one a crash left behind was
// removed at start, see partial_files.h).
bool taken_by_anyone(const std::filesystem::path& candidate, const ReservedPaths& reserved) {
  const auto temp = part_path(candidate);
  return reserved.contains(candidate) || reserved.contains(temp) || exists_on_disk(candidate) ||
         entry_on_disk(temp);
}

// The names one job holds in the process-wide list, given back when it ends.
class JobNames {
 public:
  explicit JobNames(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~JobNames() {
    auto& process = process_reservations();
    std::lock_guard lock(process.mutex);
    for (const auto& path : held_) process.paths.erase(path);
  }
  JobNames(const JobNames&) = delete;
  JobNames& operator=(const JobNames&) = delete;

  // A free destination for the requested name, held with its ".part" name.
  std::filesystem::path reserve(std::string_view requested) {
    auto& process = process_reservations();
    std::lock_guard lock(process.mutex);
    auto chosen = choose_name(folder_, requested, [&](const std::filesystem::path& candidate) {
      return taken_by_anyone(candidate, process.paths);
    });
    for (auto path : {chosen, part_path(chosen)}) {
      process.paths.insert(path);
      held_.push_back(std::move(path));
    }
    return chosen;
  }

 private:
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> held_;  // guarded by the process list's mutex
};

// Starts writing a file's bytes to disk while more arrive, so the flush before its rename finds
// little left to do: the disk works during the transfer instead of after it.
class EarlyWriteback {
 public:
  void wrote(int fd, std::size_t bytes) {
    written_ += bytes;
    if (written_ - started_ < kStep) return;
    ::sync_file_range(fd, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                      SYNC_FILE_RANGE_WRITE);
    started_ = written_;
  }

 private:
  static constexpr std::size_t kStep = 512 * 1024;
  std::size_t written_ = 0;
  std::size_t started_ = 0;
};

// Writes the body of `url` into the open ".part" file.
Status fetch_into(const std::string& url, int fd, const std::string& job_id) {
  EarlyWriteback writeback;
  const auto outcome = download_client().get(
      url,
      [&](long status) -> std::string {
        if (status < 200 || status > 299) return "HTTP " + http::status_line(status);
        return {};
      },
      [&](std::string_view chunk) -> std::string {
        if (is_cancelled(job_id)) return std::string(kCancelled);
        auto written = file_io::write_all(fd, chunk);
        if (!written) return written.error();
        writeback.wrote(fd, chunk.size());
        return {};
      });
  if (!outcome.ok()) {
    // A read error that comes after a cancellation counts as the cancellation.
    if (!outcome.failed_before_body() && is_cancelled(job_id)) {
      return make_error(std::string(kCancelled), ErrorCode::kCancelled);
    }
    return make_error(outcome.error, outcome.code);
  }
  return {};
}

// Creates the ".part" file of a destination without touching any file already there.
Result<file_io::UniqueFd> create_part(const std::filesystem::path& destination, int& code) {
  const auto temp = part_path(destination);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  code = fd < 0 ? errno : 0;
  if (fd < 0) return make_error(os_error_text(code));
  return file_io::UniqueFd(fd);
}

// Flushes the ".part" file's bytes to disk (most are there already, see EarlyWriteback), closes it
// and moves it to the destination, never over a file that appeared there meanwhile (`code` tells
// EEXIST apart).
Status finish_part(file_io::UniqueFd& file, const std::filesystem::path& temp,
                   const std::filesystem::path& destination, int& code) {
  code = 0;
  if (file.valid() && ::fdatasync(file.get()) != 0) return make_error(os_error_text(errno));
  if (auto closed = file.close(); !closed) return closed;
  code = file_io::rename_without_replacing(temp, destination);
  if (code != 0) return make_error(os_error_text(code));
  return {};
}

// One item from start to end; the temporary file never outlives a failure. The destination
// moves to the next free name when its ".part" name or the name itself turns out to be taken
// on disk by then (another program wrote there).
Status transfer(const DownloadItem& item, std::filesystem::path destination, JobNames& names,
                const std::string& job_id) {
  if (is_cancelled(job_id)) return make_error(std::string(kCancelled), ErrorCode::kCancelled);
  int code = 0;
  auto file = create_part(destination, code);
  for (int tries = 0; !file && code == EEXIST && tries < kNameRetries; ++tries) {
    destination = names.reserve(item.file_name);
    file = create_part(destination, code);
  }
  if (!file) return std::move(file).take_error();
  auto temp = part_path(destination);
  const partial_files::Tracked tracked(temp);
  Status outcome;
  try {
    outcome = fetch_into(item.url, file->get(), job_id);
    if (outcome) outcome = finish_part(*file, temp, destination, code);
    for (int tries = 0; !outcome && code == EEXIST && tries < kNameRetries; ++tries) {
      destination = names.reserve(item.file_name);
      outcome = finish_part(*file, temp, destination, code);
    }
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

void ReservedPaths::erase(const std::filesystem::path& path) { keys_.erase(comparison_key(path)); }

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
  auto candidate = choose_name(folder, requested, [&](const std::filesystem::path& path) {
    return taken_by_anyone(path, reserved);
  });
  reserved.insert(candidate);
  reserved.insert(part_path(candidate));
  return candidate;
}

std::filesystem::path part_path(const std::filesystem::path& destination) {
  return std::filesystem::path(destination.native() + std::string(kPartSuffix));
}

Status fetch_to(const std::string& url, const std::filesystem::path& temp_path,
                const std::filesystem::path& destination, const std::string& job_id) {
  const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return make_error(os_error_text(errno));
  file_io::UniqueFd file(fd);
  if (Status fetched = fetch_into(url, file.get(), job_id); !fetched) return fetched;
  int code = 0;
  return finish_part(file, temp_path, destination, code);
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

  // Every name is fixed before the first request, so items never race for one; the names are
  // held for the whole process, so neither do two jobs.
  JobNames names(folder);
  std::vector<std::filesystem::path> destinations;
  destinations.reserve(items.size());
  for (const auto& item : items) destinations.push_back(names.reserve(item.file_name));

  std::mutex mutex;
  DownloadSummary summary;
  std::uint64_t completed = 0;
  const std::uint64_t total = items.size();
  run_bounded(items.size(), kParallelTransfers, [&](std::size_t index) {
    const auto& item = items[index];
    const Status outcome = transfer(item, destinations[index], names, job_id);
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
