/*
 * Keeps the open transfers in a map under random ids, each bound to one window. One mutex guards
 * the map and the bookkeeping but is not held during file reads and writes: a range is claimed
 * under the lock, its bytes move without it, and a second lock settles the result. An upload goes
 * from issue_upload() through write_slice() calls to claim_upload(), which hands over the spool
 * file. Idle tickets are swept whenever another one is issued, used or claimed.
 */
#include "shell/byte_tickets.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nobra::bytes {

namespace {

constexpr std::size_t kTicketBytes = 16;
constexpr char kTooManyText[] = "Too many transfers are open at once";

std::string hex(const std::uint8_t* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 15]);
  }
  return out;
}

std::string random_hex(std::size_t bytes) {
  std::vector<std::uint8_t> buffer(bytes);
  std::size_t got = 0;
  while (got < bytes) {
    // getrandom() may return fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from what it has.
    ssize_t n = ::getrandom(buffer.data() + got, bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) std::abort();  // no randomness: nothing safe to hand out
    got += static_cast<std::size_t>(n);
  }
  return hex(buffer.data(), bytes);
}

std::string system_text(int code) { return std::strerror(code); }

}  // namespace

enum class Kind { kRead, kUpload };

// One open transfer. For uploads `received` and `writing` track slices; for range reads they track
// the ranges handed out and those still being read. Destroying it closes the descriptor and
// deletes the spool file, so code that takes these over must reset the fields first.
struct TicketDesk::Ticket {
  Kind kind = Kind::kRead;
  std::string window;
  std::uint64_t size = 0;
  int fd = -1;
  std::shared_ptr<const std::vector<std::uint8_t>> memory;
  std::filesystem::path spool;
  std::map<std::uint64_t, std::uint64_t> received;  // offset -> length, no overlaps
  std::uint64_t received_total = 0;
  int writing = 0;  // slices being written right now
  Clock::time_point last_used;

  ~Ticket() {
    if (fd >= 0) ::close(fd);
    if (!spool.empty()) ::unlink(spool.c_str());
  }
};

SpoolFile::SpoolFile(SpoolFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), size_(other.size_) {
  // Both are reset because a moved-from path has no guaranteed value and the descriptor was only
  // copied; otherwise the source's destructor could close and delete what the new object owns.
  other.path_.clear();
  other.fd_ = -1;
}

SpoolFile::~SpoolFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
}

TicketDesk::TicketDesk(std::function<Clock::time_point()> now) : now_(std::move(now)) {}

TicketDesk::~TicketDesk() = default;

TicketDesk& TicketDesk::shared() {
  static TicketDesk desk;
  return desk;
}

std::string random_token() { return random_hex(kTicketBytes); }

bool is_ticket_text(std::string_view text) {
  // 16 random bytes make 32 lowercase hex digits, so other lengths and capitals are refused.
  if (text.size() != kTicketBytes * 2) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Called with the mutex held, so the id is still free when file_ticket() stores it.
std::string TicketDesk::new_ticket_id() {
  std::string id;
  do {
    id = random_token();
  } while (tickets_.count(id));
  return id;
}

void TicketDesk::sweep_locked(Clock::time_point now) {
  for (auto it = tickets_.begin(); it != tickets_.end();) {
    const Ticket& ticket = *it->second;
    // A ticket with a slice or range in progress is kept however old it is, because that work uses
    // its descriptor outside the lock.
    if (ticket.writing == 0 && now - ticket.last_used > kIdleExpiry) {
      it = tickets_.erase(it);
    } else {
      ++it;
    }
  }
}

void TicketDesk::sweep() {
  std::lock_guard lock(mutex_);
  sweep_locked(now_());
}

std::size_t TicketDesk::open_tickets() const {
  std::lock_guard lock(mutex_);
  return tickets_.size();
}

// Another window's ticket looks the same as an unknown one. The pointer may be used only while the
// mutex is held and the ticket is in the map.
TicketDesk::Ticket* TicketDesk::find_locked(std::string_view ticket, std::string_view window) {
  auto it = tickets_.find(ticket);
  if (it == tickets_.end() || it->second->window != window) return nullptr;
  return it->second.get();
}

// Sweeps before counting, so expired tickets don't use up the limit. On refusal the ticket is
// destroyed here, which closes its descriptor and deletes any spool file, so the issuing methods
// have nothing to clean up.
Result<std::string> TicketDesk::file_ticket(std::unique_ptr<Ticket> ticket) {
  std::lock_guard lock(mutex_);
  ticket->last_used = now_();
  sweep_locked(ticket->last_used);
  if (tickets_.size() >= kMaxOpenTickets) return make_error(kTooManyText);
  std::string id = new_ticket_id();
  tickets_.emplace(id, std::move(ticket));
  return id;
}

Result<std::string> TicketDesk::issue_file_read(std::string window, int fd, std::uint64_t size) {
  auto ticket = std::make_unique<Ticket>();
  ticket->kind = Kind::kRead;
  ticket->window = std::move(window);
  ticket->fd = fd;
  ticket->size = size;
  return file_ticket(std::move(ticket));
}

Result<std::string> TicketDesk::issue_memory_read(std::string window,
                                                  std::vector<std::uint8_t> bytes) {
  auto ticket = std::make_unique<Ticket>();
  ticket->kind = Kind::kRead;
  ticket->window = std::move(window);
  ticket->size = bytes.size();
  ticket->memory = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  return file_ticket(std::move(ticket));
}

std::optional<ReadSource> TicketDesk::take_read(std::string_view ticket, std::string_view window) {
  std::lock_guard lock(mutex_);
  sweep_locked(now_());
  Ticket* found = find_locked(ticket, window);
  // Once a range has been claimed, the ticket can no longer be taken whole.
  if (!found || found->kind != Kind::kRead || !found->received.empty()) return std::nullopt;
  ReadSource source{found->fd, found->memory, found->size};
  found->fd = -1;
  tickets_.erase(tickets_.find(ticket));
  return source;
}

Result<std::vector<std::uint8_t>> TicketDesk::take_read_range(std::string_view ticket,
                                                              std::string_view window,
                                                              std::uint64_t first,
                                                              std::uint64_t last) {
  int fd = -1;
  std::shared_ptr<const std::vector<std::uint8_t>> memory;
  {
    std::lock_guard lock(mutex_);
    sweep_locked(now_());
    Ticket* found = find_locked(ticket, window);
    if (!found || found->kind != Kind::kRead) return make_error("no such transfer");
    if (Status claimed = claim_range_locked(*found, first, last); !claimed) {
      return std::move(claimed).take_error();
    }
    fd = found->fd;
    memory = found->memory;
  }
  // Both ends count, so 0 to 49 is 50 bytes. The claim proved that `last` is below the size, so
  // this can't overflow.
  const std::uint64_t length = last - first + 1;
  std::vector<std::uint8_t> bytes(length);
  int failed = 0;
  if (memory) {
    std::copy_n(memory->begin() + static_cast<std::ptrdiff_t>(first), length, bytes.begin());
  } else {
    std::size_t done = 0;
    while (done < length) {
      // pread() leaves the file position alone, so parallel ranges can share one descriptor.
      ssize_t n = ::pread(fd, bytes.data() + done, length - done, static_cast<off_t>(first + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed = n < 0 ? errno : EIO;  // the file shrank since the ticket was issued
        break;
      }
      done += static_cast<std::size_t>(n);
    }
  }
  std::lock_guard lock(mutex_);
  auto it = tickets_.find(ticket);
  if (it == tickets_.end()) return make_error("no such transfer");
  Ticket& found = *it->second;
  found.writing -= 1;
  found.last_used = now_();
  if (failed) {
    tickets_.erase(it);  // a file that can no longer be read whole is no use to anyone
    return make_error("Failed to read: " + system_text(failed));
  }
  found.received_total += length;
  // The range that completes the total ends the ticket: with a size of 100, ranges 0-49 and 50-99
  // add up to 100.
  if (found.received_total == found.size && found.writing == 0) tickets_.erase(it);
  return bytes;
}

// Since recorded ranges never overlap, checking the neighbour on each side is enough. With 0-49
// taken, 50-99 passes because 0 + 50 is not above 50, while 40-59 is refused. After a successful
// claim the caller must lower `writing` again.
Status TicketDesk::claim_range_locked(Ticket& ticket, std::uint64_t first, std::uint64_t last) {
  if (first > last || last >= ticket.size) return make_error("the range lies outside the size");
  const std::uint64_t length = last - first + 1;
  auto next = ticket.received.lower_bound(first);
  if (next != ticket.received.end() && next->first < first + length) {
    return make_error("the range overlaps bytes already sent");
  }
  if (next != ticket.received.begin()) {
    auto previous = std::prev(next);
    if (previous->first + previous->second > first) {
      return make_error("the range overlaps bytes already sent");
    }
  }
  ticket.received.emplace(first, length);
  ticket.writing += 1;
  ticket.last_used = now_();
  return {};
}

Result<std::string> TicketDesk::issue_upload(std::string window, std::uint64_t size,
                                             const std::filesystem::path& folder) {
  static_assert(kMaxUploadBytes == 4ull << 30, "the message names the limit");
  if (size > kMaxUploadBytes) return make_error("A transfer may hold at most 4 GB");
  // The spool name is random too, and O_EXCL refuses anything already in its place.
  std::filesystem::path spool = folder / ("transfer-" + random_hex(12) + ".part");
  int fd = ::open(spool.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return make_error("Failed to create the transfer file: " + system_text(errno));
  auto ticket = std::make_unique<Ticket>();
  ticket->kind = Kind::kUpload;
  ticket->window = std::move(window);
  ticket->fd = fd;
  ticket->size = size;
  ticket->spool = std::move(spool);
  return file_ticket(std::move(ticket));
}

Status TicketDesk::write_slice(std::string_view ticket, std::string_view window,
                               std::uint64_t offset, const std::uint8_t* data, std::size_t length) {
  int fd = -1;
  {
    std::lock_guard lock(mutex_);
    sweep_locked(now_());
    Ticket* found = find_locked(ticket, window);
    if (!found || found->kind != Kind::kUpload) return make_error("no such upload");
    // Compared by subtraction because offset + length could wrap. With size 100 and offset 90, a
    // length of 20 exceeds the 10 left and is refused.
    if (offset > found->size || length > found->size - offset) {
      return make_error("the slice lies outside the declared size");
    }
    if (length > 0) {
      // Refuses a slice that overlaps one already taken (or being written).
      if (Status claimed = claim_range_locked(*found, offset, offset + length - 1); !claimed) {
        return claimed;
      }
    } else {
      // An empty slice claims no range but is still counted, since the shared ending below lowers
      // `writing`.
      found->writing += 1;
    }
    fd = found->fd;  // stays open while `writing` keeps the ticket from expiring
  }
  int failed = 0;
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::pwrite(fd, data + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  std::lock_guard lock(mutex_);
  Ticket* found = find_locked(ticket, window);
  if (!found) return make_error("no such upload");
  found->writing -= 1;
  found->last_used = now_();
  if (failed) {
    // Frees the range so that this slice can be sent again; its length was not yet added to the
    // total.
    found->received.erase(offset);
    return make_error("Failed to write file: " + system_text(failed));
  }
  found->received_total += length;
  return {};
}

Result<SpoolFile> TicketDesk::claim_upload(std::string_view ticket, std::string_view window) {
  std::lock_guard lock(mutex_);
  sweep_locked(now_());
  Ticket* found = find_locked(ticket, window);
  if (!found || found->kind != Kind::kUpload) {
    return make_error("Failed to write file: the transferred bytes are gone (expired or used)");
  }
  // As slices don't overlap, a total equal to the size means there are no gaps. An upload of size
  // 0 can be claimed at once.
  if (found->writing > 0 || found->received_total != found->size) {
    return make_error("Failed to write file: the transfer is incomplete");
  }
  SpoolFile spool(std::move(found->spool), found->fd, found->size);
  // Reset before erasing, or the ticket's destructor would close the descriptor that the spool now
  // owns and could delete its file.
  found->spool.clear();
  found->fd = -1;
  tickets_.erase(tickets_.find(ticket));
  return spool;
}

}  // namespace nobra::bytes
