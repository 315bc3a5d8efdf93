// One-use tickets for moving large byte arrays between the page and the shell outside the
// script-message channel, which carries only text. A read ticket lets the calling window fetch
// one file (or one buffer) once from nobra-app://localhost/__bytes/<ticket>; an upload ticket
// lets it PUT slices of a declared size into a private spool file that a command then claims.
//
// Tickets are 128 random bits, bound to the window that asked for them, single use, and dropped
// after kIdleExpiry without use. No path ever appears in an address. Each ticket holds a
// descriptor or a buffer, so at most kMaxOpenTickets are open at once, and an upload may declare
// at most kMaxUploadBytes.
//
// Thread contract: every member may be called from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace nobra::bytes {

inline constexpr std::chrono::seconds kIdleExpiry{30};
inline constexpr std::size_t kMaxOpenTickets = 128;
inline constexpr std::uint64_t kMaxUploadBytes = 4ull << 30;

// The bytes behind a read ticket: an open file (owned; closed by the taker) or a buffer.
struct ReadSource {
  int fd = -1;
  std::shared_ptr<const std::vector<std::uint8_t>> memory;
  std::uint64_t size = 0;
};

// A completed upload's spool file. Owns the descriptor and removes the file when dropped,
// unless release() says it has been moved into place.
class SpoolFile {
 public:
  SpoolFile(std::filesystem::path path, int fd, std::uint64_t size)
      : path_(std::move(path)), fd_(fd), size_(size) {}
  SpoolFile(SpoolFile&& other) noexcept;
  SpoolFile& operator=(SpoolFile&&) = delete;
  SpoolFile(const SpoolFile&) = delete;
  ~SpoolFile();

  const std::filesystem::path& path() const { return path_; }
  int fd() const { return fd_; }
  std::uint64_t size() const { return size_; }
  // The file now lives elsewhere (renamed): it is no longer removed.
  void release() { path_.clear(); }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

class TicketDesk {
 public:
  using Clock = std::chrono::steady_clock;
  explicit TicketDesk(std::function<Clock::time_point()> now = Clock::now);
  ~TicketDesk();
  TicketDesk(const TicketDesk&) = delete;
  TicketDesk& operator=(const TicketDesk&) = delete;

  // The process's desk.
  static TicketDesk& shared();

  // A GET ticket for an open file of `size` bytes; the desk owns `fd` from here on (and closes it
  // when refusing). Every issue_* fails with "Too many transfers are open at once" while
  // kMaxOpenTickets are.
  Result<std::string> issue_file_read(std::string window, int fd, std::uint64_t size);
  // A GET ticket for bytes already in memory.
  Result<std::string> issue_memory_read(std::string window, std::vector<std::uint8_t> bytes);
  // Hands out a read ticket's bytes once, to its own window; nothing for anything else, nor once
  // a range of it has been served.
  std::optional<ReadSource> take_read(std::string_view ticket, std::string_view window);
  // The bytes first..last (inclusive) of a read ticket, so one transfer can be fetched in
  // parallel ranges. Each byte is served once: a range past the end or overlapping one already
  // served is refused. The ticket is spent when every byte has been served.
  Result<std::vector<std::uint8_t>> take_read_range(std::string_view ticket,
                                                    std::string_view window, std::uint64_t first,
                                                    std::uint64_t last);

  // A PUT ticket for `size` bytes, spooled into a new owner-only file in `folder`. A size above
  // kMaxUploadBytes fails with "A transfer may hold at most 4 GB".
  Result<std::string> issue_upload(std::string window, std::uint64_t size,
                                   const std::filesystem::path& folder);
  // Writes one slice at `offset`. Refused for another window, a read ticket, a slice outside the
  // declared size, or one that overlaps bytes already received.
  Status write_slice(std::string_view ticket, std::string_view window, std::uint64_t offset,
                     const std::uint8_t* data, std::size_t length);
  // Takes a complete upload's spool file out of the desk; the ticket is spent.
  Result<SpoolFile> claim_upload(std::string_view ticket, std::string_view window);

  // Drops tickets idle for longer than kIdleExpiry (their files closed, spools removed).
  void sweep();
  std::size_t open_tickets() const;

 private:
  struct Ticket;
  std::string new_ticket_id();
  // Files a new ticket under a fresh id, sweeping idle ones first; refused when the desk is full.
  Result<std::string> file_ticket(std::unique_ptr<Ticket> ticket);
  void sweep_locked(Clock::time_point now);
  // Marks first..last of the ticket as taken (and in progress), unless out of bounds or taken.
  Status claim_range_locked(Ticket& ticket, std::uint64_t first, std::uint64_t last);
  // A live ticket of this window, or nullptr.
  Ticket* find_locked(std::string_view ticket, std::string_view window);

  std::function<Clock::time_point()> now_;
  mutable std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Ticket>, std::less<>> tickets_;  // guarded by mutex_
};

// 128 random bits as 32 lowercase hexadecimal digits.
std::string random_token();

// Whether a text has the shape of a ticket (32 lowercase hexadecimal digits).
bool is_ticket_text(std::string_view text);

}  // namespace nobra::bytes
