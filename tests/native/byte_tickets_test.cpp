/*
 * Checks the desk that hands out tickets for moving bytes between windows and the native side. A
 * read ticket stands for a buffer or an open file and is spent by one whole read or by ranges that
 * together cover it. An upload ticket is backed by a spool file: slices are written to it, a claim
 * succeeds once the declared size is filled, and the claimed file is then moved to its target.
 * Tickets are tied to a window, expire when idle and are limited in number. Tests of the commands
 * use the process-wide desk, the others a desk of their own.
 */
#include "shell/byte_tickets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "src/lib/byte_answers.h"
#include "src/spooled_write.h"
#include "support/temp_dir.h"

namespace nobra::bytes {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A file that cannot be opened gives an empty string, so a missing target shows up as a mismatch
// in the comparisons below.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts the direct entries of the folder, links and subfolders included, without going deeper.
std::size_t files_in(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

Status put(TicketDesk& desk, const std::string& ticket, std::string_view window,
           std::uint64_t offset, std::string_view text) {
  return desk.write_slice(ticket, window, offset,
                          reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// A desk whose clock the test moves.
struct Desk {
  // Declared before the desk so that it is initialised before the clock can be asked. The clock
  // captures this object's address, so a Desk must not be copied or moved.
  TicketDesk::Clock::time_point now{};
  TicketDesk desk{[this] { return now; }};
};

TEST(ByteTickets, ReadTicketsAreRandomBoundToTheirWindowAndSingleUse) {
  TicketDesk desk;
  std::set<std::string> seen;
  // A repeated ticket would vanish in the set and leave fewer than 50.
  for (int i = 0; i < 50; ++i) {
    std::string ticket = desk.issue_memory_read("main", {1, 2, 3}).value();
    EXPECT_TRUE(is_ticket_text(ticket)) << ticket;
    seen.insert(ticket);
  }
  EXPECT_EQ(seen.size(), 50u);
  const std::string ticket = *seen.begin();
  // A refused attempt must not spend the ticket: the rightful window takes it straight afterwards.
  EXPECT_FALSE(desk.take_read(ticket, "album-editor")) << "another window's ticket";
  auto source = desk.take_read(ticket, "main");
  ASSERT_TRUE(source);
  EXPECT_EQ(*source->memory, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(desk.take_read(ticket, "main")) << "a ticket serves once";

  // One of these has the full 32 characters but begins with capitals, and the last is lower-case
  // hex but one character short at 31.
  for (std::string_view text : {"", "ABCDEF0123456789abcdef0123456789", "../../etc/passwd",
                                "0123456789abcdef0123456789abcde"}) {
    EXPECT_FALSE(is_ticket_text(text)) << text;
  }
}

TEST(ByteTickets, ReadTicketsServeEachByteOnceInRanges) {
  TempDir dir;
  std::ofstream(dir / "data.bin") << "0123456789";
  TicketDesk desk;
  // The open descriptor is handed over with the ticket; the test does not close it itself.
  const std::string ticket =
      desk.issue_file_read("main", ::open((dir / "data.bin").c_str(), O_RDONLY), 10).value();
  // Turns either outcome into text, so a failed comparison shows the reason for the refusal.
  auto text = [](const Result<std::vector<std::uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "refused: " + bytes.error();
  };
  // Both ends are inclusive: 4 to 7 is four bytes.
  EXPECT_EQ(text(desk.take_read_range(ticket, "main", 4, 7)), "4567");
  EXPECT_FALSE(desk.take_read_range(ticket, "cover-editor", 0, 3)) << "another window";
  // Bytes 6 and 7 went out with the first range. The refusal marks nothing as served, so byte 8
  // can still be fetched below.
  EXPECT_FALSE(desk.take_read_range(ticket, "main", 6, 8)) << "overlaps a range served";
  // The last valid position in ten bytes is 9.
  EXPECT_FALSE(desk.take_read_range(ticket, "main", 8, 10)) << "past the end";
  EXPECT_FALSE(desk.take_read(ticket, "main")) << "no whole read once ranges went out";
  EXPECT_EQ(text(desk.take_read_range(ticket, "main", 8, 9)), "89");
  EXPECT_EQ(text(desk.take_read_range(ticket, "main", 0, 3)), "0123");
  // Four, two and four bytes make up the ten, in any order; that alone closes the ticket.
  EXPECT_EQ(desk.open_tickets(), 0u) << "spent once every byte was served";
  EXPECT_FALSE(desk.take_read_range(ticket, "main", 0, 0));
}

TEST(ByteTickets, UploadsTakeSlicesOnlyWithinTheDeclaredSizeWithoutOverlap) {
  TempDir dir;
  TicketDesk desk;
  auto ticket = desk.issue_upload("main", 10, dir.path());
  // The spool file exists as soon as the ticket is issued, before any slice arrives, so the
  // folder's single entry is that file.
  ASSERT_TRUE(ticket) << ticket.error();
  ASSERT_EQ(files_in(dir.path()), 1u);
  const fs::path spool = fs::directory_iterator(dir.path())->path();
  struct stat info {};
  ASSERT_EQ(::stat(spool.c_str(), &info), 0);
  // The mask drops the file type and keeps all permission bits, so this demands read and write for
  // the owner and nothing else.
  EXPECT_EQ(info.st_mode & 07777, 0600u);

  EXPECT_FALSE(put(desk, *ticket, "album-editor", 0, "01234")) << "another window";
  EXPECT_FALSE(desk.take_read(*ticket, "main")) << "an upload ticket is PUT-only";
  // The second half goes first: slices may come in any order.
  ASSERT_TRUE(put(desk, *ticket, "main", 5, "56789"));
  // Three bytes from offset 8 would end at 11, beyond the declared 10.
  EXPECT_FALSE(put(desk, *ticket, "main", 8, "89A")) << "past the declared size";
  // Offsets 4 and 5 are asked for, and 5 is already filled. The slice is refused as a whole, which
  // leaves 4 free for the write that follows.
  EXPECT_FALSE(put(desk, *ticket, "main", 4, "45")) << "overlaps bytes already sent";
  // The offset is checked even for a slice without bytes.
  EXPECT_FALSE(put(desk, *ticket, "main", 11, "")) << "an offset past the end";
  // With five of ten bytes present the claim is refused but the ticket stays open, so the upload
  // can still be finished.
  auto early = desk.claim_upload(*ticket, "main");
  ASSERT_FALSE(early);
  EXPECT_EQ(early.error(), "Failed to write file: the transfer is incomplete");

  ASSERT_TRUE(put(desk, *ticket, "main", 0, "01234"));
  EXPECT_FALSE(desk.claim_upload(*ticket, "album-editor"));
  auto claimed = desk.claim_upload(*ticket, "main");
  ASSERT_TRUE(claimed);
  EXPECT_EQ(contents(claimed->path()), "0123456789");
  EXPECT_FALSE(desk.claim_upload(*ticket, "main")) << "a ticket is spent once claimed";
  EXPECT_FALSE(put(desk, *ticket, "main", 0, "x"));

  // Moved into place: the spool is gone, the target has the bytes and the usual mode.
  const fs::path target = dir / "Albums/export.pdf";
  // The Albums folder was never created here, so the move has to create it as well.
  ASSERT_TRUE(file_export::move_spool_into_place(claimed->path(), claimed->fd(), target.string()));
  EXPECT_EQ(contents(target), "0123456789");
  EXPECT_FALSE(fs::exists(spool));
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask can only be read by setting it, so it is put back at once. With a mask of 022 the
  // expected mode is 0644, not the spool's 0600.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
}

TEST(ByteTickets, IdleTicketsExpireAndTheirSpoolFilesGo) {
  TempDir dir;
  Desk d;
  auto upload = d.desk.issue_upload("main", 4, dir.path());
  ASSERT_TRUE(upload);
  std::string read = d.desk.issue_memory_read("main", {1}).value();
  // The first write comes one second before expiry and starts the idle time again. The second
  // comes as long after that, so the upload lives on while the read ticket, untouched since it was
  // issued, has been idle for nearly twice the limit.
  d.now += kIdleExpiry - std::chrono::seconds(1);
  ASSERT_TRUE(put(d.desk, *upload, "main", 0, "ab")) << "use keeps a ticket alive";
  d.now += kIdleExpiry - std::chrono::seconds(1);
  ASSERT_TRUE(put(d.desk, *upload, "main", 2, "cd"));
  EXPECT_FALSE(d.desk.take_read(read, "main")) << "the unused read ticket expired";
  d.now += kIdleExpiry + std::chrono::seconds(1);
  // The sweep has to delete the spool file along with the ticket, even though all the bytes had
  // arrived.
  d.desk.sweep();
  EXPECT_EQ(d.desk.open_tickets(), 0u);
  EXPECT_EQ(files_in(dir.path()), 0u);
  EXPECT_FALSE(d.desk.claim_upload(*upload, "main"));
}

TEST(ByteTickets, WriteBinaryFileFromAnUploadKeepsTheTargetOnFailure) {
  TempDir dir;
  const fs::path target = dir / "keep.bin";
  std::ofstream(target) << "old";
  // write_bytes_to is given no desk, so the ticket has to come from the shared one.
  auto& desk = TicketDesk::shared();
  auto ticket = desk.issue_upload("main", 3, dir.path());
  ASSERT_TRUE(ticket);
  ASSERT_TRUE(put(desk, *ticket, "main", 0, "new"));
  // Another window cannot spend it; the target is untouched.
  Status foreign = commands::write_bytes_to(target.string(), {{}, *ticket}, "cover-editor");
  ASSERT_FALSE(foreign);
  EXPECT_EQ(foreign.error(),
            "Failed to write file: the transferred bytes are gone (expired or used)");
  EXPECT_EQ(contents(target), "old");
  // The same ticket still works, so the foreign attempt did not use it up.
  ASSERT_TRUE(commands::write_bytes_to(target.string(), {{}, *ticket}, "main"));
  EXPECT_EQ(contents(target), "new");
  // The one file left is the target itself.
  EXPECT_EQ(files_in(dir.path()), 1u) << "no spool left behind";
}

// Each open ticket holds a descriptor or a buffer: a page asking again and again runs into the
// bound, not into the process's limits, and gets its place back as tickets are spent.
TEST(ByteTickets, OpenTicketsAreBoundedAndUploadsDeclareAtMostTheLimit) {
  TempDir dir;
  Desk d;
  std::vector<std::string> reads;
  // Fills the desk exactly to its bound, so each kind of ticket asked for next is one too many.
  for (std::size_t i = 0; i < kMaxOpenTickets; ++i) {
    auto ticket = d.desk.issue_memory_read("main", {1});
    ASSERT_TRUE(ticket) << i << ": " << ticket.error();
    reads.push_back(*ticket);
  }
  std::ofstream(dir / "data.bin") << "0123456789";
  auto file_read = d.desk.issue_file_read("main", ::open((dir / "data.bin").c_str(), O_RDONLY), 10);
  ASSERT_FALSE(file_read);
  EXPECT_EQ(file_read.error(), "Too many transfers are open at once");
  auto memory_read = d.desk.issue_memory_read("main", {1});
  ASSERT_FALSE(memory_read);
  EXPECT_EQ(memory_read.error(), "Too many transfers are open at once");
  const fs::path spools = dir / "spools";
  fs::create_directories(spools);
  auto upload = d.desk.issue_upload("main", 10, spools);
  ASSERT_FALSE(upload);
  EXPECT_EQ(upload.error(), "Too many transfers are open at once");
  EXPECT_EQ(files_in(spools), 0u) << "the refused upload's spool is gone";
  EXPECT_EQ(d.desk.open_tickets(), kMaxOpenTickets);

  // Frees a single place, which the upload in the next line takes. The desk is then full again.
  ASSERT_TRUE(d.desk.take_read(reads.front(), "main"));
  EXPECT_TRUE(d.desk.issue_upload("main", 10, spools)) << "a spent ticket gives its place back";
  d.now += kIdleExpiry + std::chrono::seconds(1);
  // No sweep is called here: issuing a ticket has to clear expired ones itself, or the full desk
  // would refuse.
  EXPECT_TRUE(d.desk.issue_memory_read("main", {1})) << "so do expired ones";

  struct Case {
    std::uint64_t size;
    bool issued;
  } sizes[] = {{kMaxUploadBytes, true}, {kMaxUploadBytes + 1, false}, {1ull << 50, false}};
  // The limit itself is allowed and one byte more is not. The declared size alone decides, before
  // any bytes are sent.
  for (const auto& c : sizes) {
    auto ticket = d.desk.issue_upload("main", c.size, spools);
    EXPECT_EQ(ticket.ok(), c.issued) << c.size;
    if (!c.issued) {
      EXPECT_EQ(ticket.error(), "A transfer may hold at most 4 GB") << c.size;
    }
  }
  // The two refused sizes must leave no file behind.
  EXPECT_EQ(files_in(spools), 1u) << "a spool only for the upload issued (the earlier expired)";
}

// A file too large to read whole is refused on the ticket path too, never handed out by ticket.
TEST(ByteTickets, FileReadsByTicketKeepTheReadLimit) {
  TempDir dir;
  auto& desk = TicketDesk::shared();
  // Other tests use the shared desk too, so the count is compared with its earlier value and not
  // with zero.
  const std::size_t open_before = desk.open_tickets();
  const fs::path huge = dir / "huge.bin";
  std::ofstream(huge).close();
  fs::resize_file(huge, 600ull << 20);  // sparse: nothing is written
  auto answer = commands::file_bytes_answer(huge.string(), "main");
  ASSERT_FALSE(answer) << answer.value().dump();
  EXPECT_EQ(answer.error(), "Failed to read '" + huge.string() + "': larger than 512 MB");
  EXPECT_EQ(desk.open_tickets(), open_before);

  // Exactly 512 MB passes, so the limit is inclusive: the file is refused at one byte more, not at
  // the limit.
  fs::resize_file(huge, 512ull << 20);
  auto at_limit = commands::file_bytes_answer(huge.string(), "main");
  ASSERT_TRUE(at_limit) << at_limit.error();
  // A large file is answered with its size and a ticket under "$stream" in place of the bytes.
  EXPECT_EQ((*at_limit)["size"], 512ull << 20);
  // Taking the ticket removes it from the shared desk. The descriptor then belongs to the caller,
  // who has to close it.
  auto source = desk.take_read((*at_limit)["$stream"].get<std::string>(), "main");
  ASSERT_TRUE(source);
  ::close(source->fd);
}

// Large bytes arrive through an upload; saved over a link they land where the link points, as
// small ones do, and the link stays: spooled beside the target (moved by a rename) and on
// another file system (copied), where there is one.
TEST(ByteTickets, WriteBinaryFileFromAnUploadWritesThroughALink) {
  TempDir dir;
  std::vector<fs::path> spool_folders{dir / "spool"};
  fs::create_directories(spool_folders.front());
  // This is usually a memory file system, and a rename cannot cross file systems, so the bytes
  // have to be copied from there.
  if (fs::is_directory("/dev/shm")) spool_folders.emplace_back("/dev/shm");
  auto& desk = TicketDesk::shared();
  for (const fs::path& spool_folder : spool_folders) {
    const fs::path saves = dir / "saves";
    // Starts each round with fresh files and links; otherwise "new" from the first round would
    // hide a failure in the second.
    fs::remove_all(saves);
    fs::create_directories(saves / "real");
    std::ofstream(saves / "real/album.pdf") << "old";
    // A relative link is resolved from the folder that holds it, not from the working directory.
    // The second link is absolute and points to a file that does not exist yet.
    fs::create_symlink("real/album.pdf", saves / "album.pdf");
    fs::create_symlink(saves / "real/new.pdf", saves / "dangling.pdf");
    for (const char* link : {"album.pdf", "dangling.pdf"}) {
      auto ticket = desk.issue_upload("main", 3, spool_folder);
      ASSERT_TRUE(ticket);
      ASSERT_TRUE(put(desk, *ticket, "main", 0, "new"));
      ASSERT_TRUE(commands::write_bytes_to((saves / link).string(), {{}, *ticket}, "main"))
          << spool_folder << " " << link;
      // A rename onto the link's own path would replace the link by a file and leave the real
      // album unchanged.
      EXPECT_TRUE(fs::is_symlink(saves / link)) << spool_folder << " " << link;
    }
    EXPECT_EQ(contents(saves / "real/album.pdf"), "new") << spool_folder;
    // Saving through the dangling link has to create the file it names.
    EXPECT_EQ(contents(saves / "real/new.pdf"), "new") << spool_folder;
    // The three entries are the folder "real" and the two links; a temporary file left behind
    // would add to this count or to the next.
    EXPECT_EQ(files_in(saves), 3u) << spool_folder;
    EXPECT_EQ(files_in(saves / "real"), 2u) << spool_folder << ": nothing left beside the files";
  }
  EXPECT_EQ(files_in(dir / "spool"), 0u) << "no spool left behind";
}

}  // namespace
}  // namespace nobra::bytes
