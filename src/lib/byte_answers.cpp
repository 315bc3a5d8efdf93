/*
 * Chooses how bytes travel between commands and the page. Answers up to kInlineBytesLimit are put
 * in the JSON itself, while larger ones are left with the ticket desk and answered with a ticket
 * and a size. Writing goes the other way: the data holds either the bytes or the ticket of an
 * upload, which is claimed for the calling window and moved into place.
 */
#include "src/lib/byte_answers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/byte_tickets.h"
#include "src/export.h"
#include "src/files/byte_reads.h"
#include "src/files/os_error.h"
#include "src/lib/commands.h"
#include "src/spooled_write.h"

namespace nobra::commands {

namespace {

// A desk that refuses a ticket makes the whole answer an error.
Result<Json> stream_value(Result<std::string> ticket, std::uint64_t size) {
  if (!ticket) return std::move(ticket).take_error();
  return Json{{"$stream", *ticket}, {"size", size}};
}

}  // namespace

Result<Json> file_bytes_answer(const std::string& path, const std::string& window) {
  // Non-blocking, so a FIFO or a device never holds a worker at open().
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  struct stat info {};
  // Type and size come from the open descriptor rather than the path, so they describe the very
  // file the ticket will read. A file of exactly 1048576 bytes still goes inline; one byte more
  // takes a ticket.
  if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uint64_t>(info.st_size) > kInlineBytesLimit &&
      static_cast<std::uint64_t>(info.st_size) <= byte_reads::kMaxReadBytes) {
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // The descriptor goes to the desk along with the ticket, so it is not closed on this path.
    return stream_value(bytes::TicketDesk::shared().issue_file_read(window, fd, size), size);
  }
  if (fd >= 0) ::close(fd);
  // Small files, files over the read limit, and anything that is not a plain file, are read as
  // before, which answers their errors.
  auto bytes = byte_reads::read_file_bytes(path);
  if (!bytes) return std::move(bytes).take_error();
  return bytes_value(*bytes);
}

Result<Json> memory_bytes_answer(std::vector<std::uint8_t> bytes, const std::string& window) {
  if (bytes.size() <= kInlineBytesLimit) return bytes_value(bytes);
  // Read before the vector is moved from, after which its size could no longer be relied on.
  const std::uint64_t size = bytes.size();
  return stream_value(bytes::TicketDesk::shared().issue_memory_read(window, std::move(bytes)),
                      size);
}

Status write_bytes_to(const std::string& path, args::BytesOrUpload data,
                      const std::string& window) {
  // An empty ticket means the bytes came inline.
  if (data.upload_ticket.empty()) return file_export::write_binary_file(path, data.bytes);
  auto spool = bytes::TicketDesk::shared().claim_upload(data.upload_ticket, window);
  if (!spool) return std::move(spool).take_error();
  // On failure the spool file goes with `spool`; on success it has been moved or copied.
  return file_export::move_spool_into_place(spool->path(), spool->fd(), path);
}

void register_read_commands(CommandTable& t) {
  using namespace registering;
  t.add("read_file_bytes", Runs::kTask,
        bind_args([](Call& call, Text path) { return file_bytes_answer(path, call.window_label); },
                  required<Text>("path")));
  t.add("fetch_http_bytes", Runs::kTask,
        bind_args(
            [](Call& call, Text url) -> Result<Json> {
              auto bytes = byte_reads::fetch_http_bytes(url);
              if (!bytes) return std::move(bytes).take_error();
              return memory_bytes_answer(std::move(bytes).value(), call.window_label);
            },
            required<Text>("url")));
}

// Kept apart from the read commands so that the caller can place each group in the table
// separately.
void register_write_command(CommandTable& t) {
  using namespace registering;
  t.add("write_binary_file", Runs::kTask,
        bind_args(
            [](Call& call, Text path, args::BytesOrUpload data) {
              return write_bytes_to(path, std::move(data), call.window_label);
            },
            required<Text>("path"), required<args::BytesOrUpload>("data")));
}

}  // namespace nobra::commands
