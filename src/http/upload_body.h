// Local files as upload bodies: opening, size, positioning and exact reads with the system's
// error descriptions, the progress counter behind "upload-progress", and a streamed body that
// reports each 4,096-byte chunk it hands over.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/app_handle.h"
#include "base/result.h"
#include "src/http/http.h"

namespace nobra::stream_upload {

inline constexpr std::string_view kProgressEventName = "upload-progress";

// An open file. Error texts are only the cause; callers put them into their own messages.
class OpenFile {
 public:
  static Result<OpenFile> open(const std::string& path);
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  Result<std::uint64_t> size() const;
  // A position past the end is no failure.
  Status seek(std::uint64_t offset);
  // Fills `out` completely from the current position; the cause "early eof" when the file ends
  // first.
  Status read_exact(std::span<char> out);
  // One read of at most out.size() bytes; 0 at the end.
  Result<std::size_t> read_some(std::span<char> out);
  // True when the range [offset, offset + length) runs past the end of a regular file.
  bool range_runs_past_end(std::uint64_t offset, std::uint64_t length) const;

 private:
  explicit OpenFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// A buffer for a part or a chunk, or null when that much memory cannot be had.
std::unique_ptr<char[]> try_allocate(std::uint64_t length);

// The running total of one call, reported to every window.
class Progress {
 public:
  Progress(AppHandle& app, std::string file_id, std::uint64_t total)
      : app_(app), file_id_(std::move(file_id)), total_(total) {}
  void report(std::uint64_t bytes_sent);
  void add(std::uint64_t bytes) { report(sent_ + bytes); }
  void reset() { sent_ = 0; }

 private:
  AppHandle& app_;
  std::string file_id_;
  std::uint64_t total_;
  std::uint64_t sent_ = 0;
};

// The file from its first byte as a stream of 4,096-byte chunks (the last may be shorter),
// each reported to `progress` as it is handed over. Never reads past `size` bytes; a file that
// ends before them fails the stream.
class FileStream : public http::BodySource {
 public:
  static constexpr std::size_t kChunkSize = 4096;
  FileStream(OpenFile& file, std::uint64_t size, Progress& progress)
      : file_(file), size_(size), progress_(progress) {}
  std::uint64_t size() const override { return size_; }
  Result<std::size_t> read(std::span<char> out) override;
  bool rewind() override;

 private:
  OpenFile& file_;
  std::uint64_t size_;
  Progress& progress_;
  std::uint64_t handed_over_ = 0;
};

}  // namespace nobra::stream_upload
