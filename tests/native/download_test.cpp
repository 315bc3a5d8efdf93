/*
 * Checks how a download job picks file names and what it leaves behind on disk, in its summary and
 * in its progress events. The ReservePath tests call the naming step alone against a temporary
 * folder, with a ReservedPaths object standing for the names already held. The DownloadFiles tests
 * run whole jobs against a loopback HTTP server whose routes answer at once, slowly, late or on a
 * signal, so cancelling and overlapping happen at a known stage of a transfer. Handlers run on the
 * server's threads and meet the test thread through the gauge, the gate and an atomic flag. Routes
 * are set up before the server starts, and teardown opens the gate if the test didn't.
 */
#include "src/download.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "src/partial_files.h"
#include "support/fake_app_handle.h"
#include "support/folder_contents.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace nobra {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
namespace fs = std::filesystem;
using testing::names_in;
using testing::read_file;

// The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed and
// the file is closed before the caller goes on to read it or start a job. An existing file is
// emptied first. The parent folder must already exist, since ofstream creates none.
void write_file(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Counts copies, not bytes: repeat("é", 122) is 244 bytes long in UTF-8. Zero or fewer times gives
// an empty string.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Looks at the end of the name, so it also matches a file of the user's such as "notes.part".
// Tests that place such a file check paths one by one instead.
bool has_part_file(const fs::path& folder) {
  const auto names = names_in(folder);
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return name.ends_with(".part"); });
}

// Runs a table of requested names against one prepared folder. Separators, control characters and
// reserved punctuation turn into "-", leading dots and outer spaces go, and a name with nothing
// left becomes "file". For example "../../etc/passwd" first reads as "..-..-etc-passwd" and then
// loses its leading dots, giving "-..-etc-passwd". A tab becomes "-" rather than being trimmed as
// a space.
TEST(ReservePath, NamesBecomeSafeAndFree) {
  testing::TempDir dir;
  write_file(dir / "README", "mine");
  // Together with the next file this takes both "a.jpg" and "a (1).jpg", so a request for "a.jpg"
  // has to count on to "a (2).jpg" rather than stop at the first number.
  write_file(dir / "a.jpg", "mine");
  write_file(dir / "a (1).jpg", "mine");
  write_file(dir / "draft.part", "mine");
  fs::create_directory(dir / "photos");
  // The target is never created, so a check that follows the link finds nothing there, while one
  // that looks at the link itself would find an entry.
  fs::create_symlink(dir / "nowhere", dir / "dangling");

  // The long rows work with 255 - 5 = 250 bytes for the name without ".part". With ".jpg" that
  // leaves 246 letters. With ".jpeg" 245 bytes remain, which hold 122 two-byte characters (244
  // bytes), as a 123rd would need 246. In the last row the 40-letter ending is too long to be kept
  // as an extension, so the name is cut to 250 letters with no dot.
  const struct {
    std::string requested;
    std::string expected;
  } cases[] = {
      {"a/b:c?.jpg", "a-b-c-.jpg"},
      {"  report.pdf  ", "report.pdf"},
      {"..\\..\\x.txt", "-..-x.txt"},
      {"../../etc/passwd", "-..-etc-passwd"},
      {".env", "env"},
      {"...", "file"},
      {"", "file"},
      {"   ", "file"},
      {"\tname.txt", "-name.txt"},
      {"line\nbreak", "line-break"},
      {"x\x7F\xC2\x85y\"%*<>|", "x--y------"},
      {"\xC2\xA0wide.jpg\xE3\x80\x80", "wide.jpg"},
      {"Fotó 写真.jpg", "Fotó 写真.jpg"},
      {"archive.tar.gz", "archive.tar.gz"},
      {"README", "README (1)"},
      {"a.jpg", "a (2).jpg"},
      {"photos", "photos (1)"},
      // A file of the user's with the ".part" name would be emptied by the transfer.
      {"draft", "draft (1)"},
      // A link whose target does not exist counts as free here; the final rename never
      // replaces it, and moves to the next name instead.
      {"dangling", "dangling"},
      // Marks that reorder text cannot disguise the extension.
      {"photo\u202Egpj.exe", "photo-gpj.exe"},
      {"a\u200Fb\u2066c\u2069\u061C.txt", "a-b-c--.txt"},
      // Shortened to leave room for ".part" within 255 bytes, the extension kept, no character
      // cut in two.
      {std::string(300, 'n') + ".jpg", std::string(246, 'n') + ".jpg"},
      {repeat("é", 200) + ".jpeg", repeat("é", 122) + ".jpeg"},
      {std::string(300, 'n') + "." + std::string(40, 'x'), std::string(250, 'n')},
  };
  for (const auto& c : cases) {
    // A fresh set for each row, so a result depends on the folder's contents alone and the order
    // of the rows doesn't matter.
    download::ReservedPaths reserved;
    EXPECT_EQ(download::reserve_path(dir.path(), c.requested, reserved), dir / c.expected)
        << "requested: " << c.requested;
  }
  // Choosing a name must not open or empty the file that already has it.
  EXPECT_EQ(read_file(dir / "README"), "mine");
}

// Long names of multibyte characters are shortened at a character's edge wherever the limit
// falls inside one: two-, three- and four-byte characters, with the cut at each of their bytes.
TEST(ReservePath, LongMultibyteNamesAreCutBetweenCharacters) {
  testing::TempDir dir;
  constexpr std::size_t kRoom = 255 - 5 - 4;  // the limit less ".part" and ".jpg"
  for (const std::string character : {"é", "写", "😀"}) {
    // Leading one-byte letters shift where the limit falls inside a character. With 246 bytes of
    // room and the three-byte character, pad 0 fits 82 characters exactly, pad 1 fits 81 and
    // leaves two bytes unused, and pad 2 fits 81 and leaves one.
    for (std::size_t pad = 0; pad < character.size(); ++pad) {
      const std::string lead(pad, 'n');
      // Integer division drops the character that would be cut, so the expected name may be a few
      // bytes under the limit. Four-byte characters after three letters give 243 / 4 = 60, a name
      // three bytes short of the room.
      const int whole = static_cast<int>((kRoom - pad) / character.size());
      download::ReservedPaths reserved;
      EXPECT_EQ(
          download::reserve_path(dir.path(), lead + repeat(character, 200) + ".jpg", reserved),
          dir / (lead + repeat(character, whole) + ".jpg"))
          << character << " after " << pad << " letters";
    }
  }
}

// The number takes its space from the stem, not from the extension or the limit. " (1)" is four
// bytes, so the 246 letters drop to 242 and 242 + 4 + 4 is again 250, leaving five bytes for
// ".part". Adding the number after shortening would give 254 bytes, and 259 with ".part".
TEST(ReservePath, NumberedNamesStayWithinTheLimit) {
  testing::TempDir dir;
  const std::string longest = std::string(246, 'n') + ".jpg";
  write_file(dir / longest, "mine");
  download::ReservedPaths reserved;
  EXPECT_EQ(download::reserve_path(dir.path(), std::string(300, 'n') + ".jpg", reserved),
            dir / (std::string(242, 'n') + " (1).jpg"));
}

TEST(ReservePath, ItemsOfOneJobNeverShareAFileOrItsPartFile) {
  testing::TempDir dir;
  write_file(dir / "IMG_1.jpg", "mine");
  // One set serves all the calls below, as within a single job, so each result limits those after
  // it although nothing is written to disk in between.
  download::ReservedPaths reserved;
  std::vector<std::string> names;
  // Names that differ only in case count as the same, so "photo.jpg" gives way to "Photo.JPG", and
  // "PHOTO.jpg" must pass over "photo (1).jpg" too. The ".part" pairs clash in both orders: "x"
  // holds "x.part" for its transfer, which pushes a file of that name aside, and "y" can't have
  // its name while "y.part" is another item's final file.
  for (const char* requested : {"IMG_1.jpg", "IMG_1.jpg", "Photo.JPG", "photo.jpg", "PHOTO.jpg",
                                "x", "x.part", "y.part", "y", "notes", "notes"}) {
    names.push_back(download::reserve_path(dir.path(), requested, reserved).filename().string());
  }
  EXPECT_THAT(names, ElementsAre("IMG_1 (1).jpg", "IMG_1 (2).jpg", "Photo.JPG", "photo (1).jpg",
                                 "PHOTO (2).jpg", "x", "x (1).part", "y.part", "y (1)", "notes",
                                 "notes (1)"));
  // ".part" goes after the whole name and doesn't replace the extension, so "a.jpg" and "a.png"
  // would get separate part files.
  EXPECT_EQ(download::part_path(dir / "IMG_1 (1).jpg"), dir / "IMG_1 (1).jpg.part");
  EXPECT_EQ(download::part_path(dir / "notes"), dir / "notes.part");
}

// Gives each test its own folder, app handle and server, so request counts and progress events
// start from nothing. Members are initialized in the order they are declared: app_ takes its path
// from dir_ and gate_open_ comes out of gate_, so neither may move above its source.
class DownloadFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = server_.server();
    // Puts the last part of the URL into the body, so a test can tell which item ended up in which
    // file.
    routes.Get(R"(/file/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content("content of " + request.matches[1].str(), "application/octet-stream");
    });
    routes.Get("/empty", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("", "application/octet-stream");
    });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("not here", "text/plain");
    });
    routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/file/moved");
    });
    routes.Get("/cut", testing::LoopbackServer::cut_body);
    // Counts transfers in flight and holds each answer until four have been seen at once (or two
    // seconds pass), then a little longer, so every transfer the downloader runs side by side
    // overlaps however slowly a loaded machine starts them.
    routes.Get(R"(/slow/(\d+))", [this](const httplib::Request&, httplib::Response& response) {
      {
        // The inner block ends this visit before the response is filled in. The downloader can
        // start a further transfer only after an answer arrives, so the finished one is no longer
        // counted beside it and the peak isn't overstated.
        const testing::InFlightGauge::Visit visit(in_flight_);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (in_flight_.most() < 4 && std::chrono::steady_clock::now() < give_up) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
      response.set_content("slow", "application/octet-stream");
    });
    // Answers once the test lets late answers go (or after ten seconds), with or without a body.
    routes.Get(R"(/late/(\w+))", [this](const httplib::Request& request,
                                        httplib::Response& response) {
      for (int i = 0; i < 10000 && !answer_late_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      response.set_content(request.matches[1].str() == "empty" ? "" : "late body", "text/plain");
    });
    // A body in 20 pieces, 10 ms apart.
    routes.Get(R"(/stream/(\d+))", [](const httplib::Request&, httplib::Response& response) {
      // The library calls the provider again until it reports done, so the count lives in the
      // lambda, which has to be mutable. Calls 1 to 20 each send 4096 bytes and call 21 ends the
      // body: 81920 bytes over at least 200 ms, long enough to cancel part way.
      response.set_chunked_content_provider(
          "application/octet-stream", [pieces = 0](size_t, httplib::DataSink& sink) mutable {
            if (pieces++ == 20) {
              sink.done();
              return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string piece(4096, 'x');
            return sink.write(piece.data(), piece.size());
          });
    });
    // Bodies of a chosen size in 16 pieces, 5 ms apart, so two jobs overlap.
    routes.Get(R"(/sized/(\w+)/(\d+))",
               [](const httplib::Request& request, httplib::Response& response) {
                 const std::string tag = request.matches[1].str();
                 const std::size_t size = std::stoul(request.matches[2].str());
                 // The provider runs after this handler has returned, when the request may no
                 // longer be read, so it holds its own copies of the tag and the size.
                 response.set_chunked_content_provider(
                     "application/octet-stream",
                     [tag, size, sent = std::size_t{0}](size_t, httplib::DataSink& sink) mutable {
                       if (sent == size) {
                         sink.done();
                         return true;
                       }
                       std::this_thread::sleep_for(std::chrono::milliseconds(5));
                       // Adding one to size / 16 rounds the piece up, so sixteen pieces cover any
                       // size. For 2457600 bytes a piece is 153601, fifteen make 2304015 and the
                       // last is cut to 153585. The min makes sent land exactly on size, which the
                       // end test above relies on.
                       const std::string piece(std::min(size - sent, size / 16 + 1), tag[0]);
                       sent += piece.size();
                       return sink.write(piece.data(), piece.size());
                     });
               });
    // Answers once the test opens the gate.
    routes.Get("/gated", [this](const httplib::Request&, httplib::Response& response) {
      gate_open_.wait();
      response.set_content("downloaded", "application/octet-stream");
    });
    server_.start();
  }

  void TearDown() override {
    // A test that stops early could leave a handler waiting on the gate, so the gate is opened
    // here. A promise accepts a value once and throws on a second, which is why a test that opens
    // the gate itself must also set gate_opened_.
    if (!gate_opened_) gate_.set_value();
  }

  std::vector<Json> progress() const { return app_.payloads("download-progress"); }

  testing::TempDir dir_;
  testing::FakeAppHandle app_{dir_.path()};
  testing::LoopbackServer server_;
  testing::InFlightGauge in_flight_;
  std::promise<void> gate_;
  std::shared_future<void> gate_open_ = gate_.get_future().share();
  bool gate_opened_ = false;
  std::atomic<bool> answer_late_{false};
};

// Names follow the order of the list, not the order in which transfers finish: "one" comes first
// and gets " (1)", "two" gets " (2)". The item behind a redirect is saved with the body of the
// final address.
TEST_F(DownloadFiles, SavesEveryItemUnderItsReservedName) {
  const fs::path folder = dir_ / "out" / "gallery";
  fs::create_directories(folder);
  write_file(folder / "IMG_1.jpg", "mine");
  const std::vector<DownloadItem> items = {
      {server_.url("/file/one"), "IMG_1.jpg"},
      {server_.url("/file/two"), "IMG_1.jpg"},
      {server_.url("/file/three"), "a/b.jpg"},
      {server_.url("/moved"), "moved.jpg"},
  };

  auto summary = download::download_files(app_, "job-1", folder.string(), items);

  ASSERT_TRUE(summary.ok()) << summary.error();
  // Compares the serialized text, so the field names and their order are fixed as well as the
  // values.
  EXPECT_EQ(Json(summary.value()).dump(), R"({"saved":4,"failed":[],"cancelled":false})");
  EXPECT_EQ(read_file(folder / "IMG_1.jpg"), "mine");
  EXPECT_EQ(read_file(folder / "IMG_1 (1).jpg"), "content of one");
  EXPECT_EQ(read_file(folder / "IMG_1 (2).jpg"), "content of two");
  EXPECT_EQ(read_file(folder / "a-b.jpg"), "content of three");
  EXPECT_EQ(read_file(folder / "moved.jpg"), "content of moved");
  EXPECT_FALSE(has_part_file(folder));

  const auto events = progress();
  ASSERT_EQ(events.size(), 4u);
  // Transfers may finish in any order, but the completed count has to rise by exactly one from
  // event to event, and the total stays at the length of the list.
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].dump(),
              R"({"job_id":"job-1","completed":)" + std::to_string(i + 1) + R"(,"total":4})");
  }
}

// Mixes two good items with five that fail in different ways: an error status, a broken body, a
// refused connection, a scheme other than HTTP and text that isn't a URL. One failure neither
// stops the rest nor fails the job. An empty body is a success and leaves a file of zero bytes.
TEST_F(DownloadFiles, FailedItemsAreListedAndLeaveNothingBehind) {
  const std::vector<DownloadItem> items = {
      {server_.url("/file/ok"), "ok.jpg"},
      {server_.url("/empty"), "empty.txt"},
      {server_.url("/missing"), "IMG_0001.jpg"},
      {server_.url("/cut"), "cut.bin"},
      {testing::refused_url("/file/x"), "down.jpg"},
      {"file:///etc/hostname", "local.txt"},
      {"not a url", "junk.txt"},
  };

  const fs::path folder = dir_ / "downloads";
  ::testing::internal::CaptureStderr();
  auto summary = download::download_files(app_, "job-2", folder.string(), items);
  const std::string diagnostics = ::testing::internal::GetCapturedStderr();

  ASSERT_TRUE(summary.ok()) << summary.error();
  EXPECT_EQ(summary->saved, 2u);
  // The order of the failed list depends on which transfer gives up first, so it is compared
  // without regard to order.
  EXPECT_THAT(summary->failed,
              UnorderedElementsAre("IMG_0001.jpg", "cut.bin", "down.jpg", "local.txt", "junk.txt"));
  EXPECT_FALSE(summary->cancelled);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"ok.jpg", "empty.txt"}));
  EXPECT_EQ(fs::file_size(folder / "empty.txt"), 0u);
  EXPECT_THAT(diagnostics, HasSubstr("[download] IMG_0001.jpg: HTTP 404 Not Found\n"));
  EXPECT_THAT(diagnostics, HasSubstr("[download] cut.bin: "));
  EXPECT_THAT(diagnostics, HasSubstr("[download] down.jpg: "));
  EXPECT_THAT(diagnostics, HasSubstr("[download] local.txt: "));
  // One line break for each of the five failures, so neither a success nor the job itself may
  // print anything to stderr.
  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 5);
  // Failed items count as completed too; otherwise a progress display would stop at 2 of 7.
  EXPECT_EQ(progress().size(), items.size());
  EXPECT_EQ(progress().back()["completed"], items.size());
}

TEST_F(DownloadFiles, RunsAtMostFourTransfersAtOnce) {
  std::vector<DownloadItem> items;
  for (int i = 0; i < 12; ++i) {
    items.push_back({server_.url("/slow/" + std::to_string(i)), "f" + std::to_string(i)});
  }
  auto summary = download::download_files(app_, "job-3", dir_.path().string(), items);
  ASSERT_TRUE(summary.ok());
  EXPECT_EQ(summary->saved, 12u);
  // Equality checks both sides of the limit. A fifth parallel transfer would raise the peak above
  // 4, and a downloader that ran fewer would let the handlers time out with a lower peak.
  EXPECT_EQ(in_flight_.most(), 4);
}

TEST_F(DownloadFiles, EmptyListStillMakesTheFolder) {
  const fs::path folder = dir_ / "a" / "b" / "c";
  auto summary = download::download_files(app_, "job-4", folder.string(), {});
  ASSERT_TRUE(summary.ok());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(summary->saved, 0u);
  EXPECT_TRUE(summary->failed.empty());
  EXPECT_FALSE(summary->cancelled);
  EXPECT_TRUE(progress().empty());
}

TEST_F(DownloadFiles, FolderThatCannotBeMadeFailsTheJob) {
  write_file(dir_ / "plain", "x");
  const std::vector<DownloadItem> items = {{server_.url("/file/a"), "a.jpg"}};
  // The first path is itself a file and the second lies beneath one. Both must report the same
  // cause, and the request count below shows that the folder is dealt with before anything is
  // fetched.
  for (const fs::path& folder : {dir_ / "plain", dir_ / "plain" / "sub"}) {
    auto summary = download::download_files(app_, "job-5", folder.string(), items);
    ASSERT_FALSE(summary.ok());
    EXPECT_THAT(summary.error(), HasSubstr("Couldn't open that folder: "));
    EXPECT_THAT(summary.error(), HasSubstr("Not a directory (os error 20)"));
  }
  EXPECT_EQ(server_.requests(), 0);
  EXPECT_TRUE(progress().empty());
}

TEST_F(DownloadFiles, CancelStopsAHundredItemJob) {
  std::vector<DownloadItem> items;
  for (int i = 0; i < 100; ++i) {
    items.push_back({server_.url("/stream/" + std::to_string(i)), "IMG_" + std::to_string(i)});
  }
  // Waiting for three progress events means at least three items are done when the cancel comes,
  // while the job is still running on the main thread. That is where the lower bound on saved
  // comes from.
  std::thread canceller([&] {
    while (progress().size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    download::cancel_download("job-6");
  });
  auto summary = download::download_files(app_, "job-6", dir_.path().string(), items);
  canceller.join();

  ASSERT_TRUE(summary.ok());
  EXPECT_TRUE(summary->cancelled);
  EXPECT_TRUE(summary->failed.empty());
  EXPECT_GE(summary->saved, 3u);
  // A transfer lasts at least 200 ms and four run at a time, so the cancel lands long before
  // twenty can finish. The slack allows for a slow machine.
  EXPECT_LT(summary->saved, 20u);
  EXPECT_EQ(names_in(dir_.path()).size(), summary->saved);
  EXPECT_FALSE(has_part_file(dir_.path()));
  for (const auto& name : names_in(dir_.path())) {
    // Whatever is left in the folder must be whole, 20 pieces of 4096 bytes: a transfer that was
    // cut off may not leave a short file under its final name.
    EXPECT_EQ(fs::file_size(dir_ / name), 20u * 4096) << name;
  }
  const auto events = progress();
  // Items skipped after the cancel still send their event, so the count reaches 100 although fewer
  // than 30 requests went out.
  ASSERT_EQ(events.size(), 100u);
  EXPECT_EQ(events.back()["completed"], 100);
  EXPECT_LT(server_.requests(), 30);
  EXPECT_FALSE(download::is_cancelled("job-6"));
}

TEST_F(DownloadFiles, CancelBeforeTheJobSkipsEveryItemAndClearsTheMark) {
  download::cancel_download("job-7");
  // Cancelling twice leaves one mark, not two: the first job uses it up and the second, under the
  // same id, runs normally.
  download::cancel_download("job-7");
  const std::vector<DownloadItem> items = {{server_.url("/file/a"), "a.jpg"},
                                           {server_.url("/file/b"), "b.jpg"}};

  auto first = download::download_files(app_, "job-7", dir_.path().string(), items);
  ASSERT_TRUE(first.ok());
  EXPECT_TRUE(first->cancelled);
  EXPECT_EQ(first->saved, 0u);
  EXPECT_TRUE(first->failed.empty());
  EXPECT_EQ(progress().size(), 2u);
  EXPECT_EQ(server_.requests(), 0);

  auto second = download::download_files(app_, "job-7", dir_.path().string(), items);
  ASSERT_TRUE(second.ok());
  EXPECT_FALSE(second->cancelled);
  EXPECT_EQ(second->saved, 2u);
}

TEST_F(DownloadFiles, CancelWhileWaitingForAnswersStopsOnlyItemsWithABody) {
  const std::vector<DownloadItem> items = {{server_.url("/late/empty"), "empty.txt"},
                                           {server_.url("/late/body"), "body.txt"}};
  // Cancels once both requests wait for their answers, then lets the answers go.
  std::thread canceller([this] {
    while (server_.requests() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The cancel has to come before the answers are let go. In the other order a body could arrive
    // in full before the mark was set, and "body.txt" would be saved on some runs.
    download::cancel_download("job-8");
    answer_late_ = true;
  });
  auto summary = download::download_files(app_, "job-8", dir_.path().string(), items);
  canceller.join();

  ASSERT_TRUE(summary.ok());
  EXPECT_TRUE(summary->cancelled);
  // The empty answer has no body to interrupt, so its item is finished and saved. The other is
  // dropped, and being cancelled it is missing from the failed list as well.
  EXPECT_EQ(summary->saved, 1u);
  EXPECT_TRUE(summary->failed.empty());
  EXPECT_EQ(names_in(dir_.path()), (std::set<std::string>{"empty.txt"}));
}

// Two jobs into one folder, each with a photo.jpg: every job of the process keeps out of the
// names the others hold, so both files arrive whole under two names.
TEST_F(DownloadFiles, TwoJobsWithOneNameGiveTwoIntactFiles) {
  const fs::path folder = dir_ / "shared";
  // The jobs differ in both letter and length, so a file that mixed the two or was cut short would
  // match neither expected body.
  constexpr std::size_t kBig = 2400 * 1024, kSmall = 1800 * 1024;
  // Both start out as errors, so a job that never stored its result would fail the check after the
  // join.
  Result<DownloadSummary> first = make_error(""), second = make_error("");
  std::thread other([&] {
    first =
        download::download_files(app_, "job-a", folder.string(),
                                 {{server_.url("/sized/a/" + std::to_string(kBig)), "photo.jpg"}});
  });
  second =
      download::download_files(app_, "job-b", folder.string(),
                               {{server_.url("/sized/b/" + std::to_string(kSmall)), "photo.jpg"}});
  other.join();
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(first->saved + second->saved, 2u);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"photo.jpg", "photo (1).jpg"}));
  // Either job may be first to take "photo.jpg", so the two bodies are compared as a set and not
  // by name.
  std::multiset<std::string> bodies = {read_file(folder / "photo.jpg"),
                                       read_file(folder / "photo (1).jpg")};
  EXPECT_EQ(bodies, (std::multiset<std::string>{std::string(kBig, 'a'), std::string(kSmall, 'b')}));

  // The names are given back when the jobs end: the next one sees only what is on disk.
  auto third = download::download_files(app_, "job-c", folder.string(),
                                        {{server_.url("/file/c"), "photo.jpg"}});
  ASSERT_TRUE(third.ok());
  EXPECT_EQ(read_file(folder / "photo (2).jpg"), "content of c");
}

// A file another program puts at the destination while the body arrives is never replaced.
TEST_F(DownloadFiles, AFileThatAppearsMeanwhileIsKept) {
  Result<DownloadSummary> summary = make_error("");
  std::thread job([&] {
    summary = download::download_files(app_, "job-9", dir_.path().string(),
                                       {{server_.url("/gated"), "report.pdf"}});
  });
  while (server_.requests() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The request has already reached the server, so the job has chosen "report.pdf" as free. The
  // file written here therefore meets the final rename, not the earlier choice of a name, and the
  // download moves on to "report (1).pdf".
  write_file(dir_ / "report.pdf", "the user's own");
  gate_opened_ = true;
  gate_.set_value();
  job.join();
  ASSERT_TRUE(summary.ok());
  EXPECT_EQ(summary->saved, 1u);
  EXPECT_EQ(read_file(dir_ / "report.pdf"), "the user's own");
  EXPECT_EQ(read_file(dir_ / "report (1).pdf"), "downloaded");
  EXPECT_FALSE(has_part_file(dir_.path()));
}

// Names too long once ".part" is added are shortened and saved.
TEST_F(DownloadFiles, ALongNameIsSavedShortened) {
  // The requested name is 257 bytes, too long for the file system even without ".part". It is cut
  // to 246 letters plus ".jpg".
  auto summary =
      download::download_files(app_, "job-10", dir_.path().string(),
                               {{server_.url("/file/long"), std::string(253, 'n') + ".jpg"}});
  ASSERT_TRUE(summary.ok());
  EXPECT_EQ(summary->saved, 1u);
  EXPECT_EQ(read_file(dir_ / (std::string(246, 'n') + ".jpg")), "content of long");
}

// A long name of three- or four-byte characters is saved under its whole characters.
TEST_F(DownloadFiles, ALongNameOfMultibyteCharactersIsSavedShortened) {
  // After the leading "n" and ".jpg" 245 bytes are left: 245 / 3 gives 81 characters and 245 / 4
  // gives 61. The final names are 248 and 249 bytes long.
  auto summary =
      download::download_files(app_, "job-12", dir_.path().string(),
                               {{server_.url("/file/cjk"), "n" + repeat("写", 100) + ".jpg"},
                                {server_.url("/file/emoji"), "n" + repeat("😀", 80) + ".jpg"}});
  ASSERT_TRUE(summary.ok());
  EXPECT_EQ(summary->saved, 2u);
  EXPECT_EQ(read_file(dir_ / ("n" + repeat("写", 81) + ".jpg")), "content of cjk");
  EXPECT_EQ(read_file(dir_ / ("n" + repeat("😀", 61) + ".jpg")), "content of emoji");
  EXPECT_FALSE(has_part_file(dir_.path()));
}

// A ".part" file a crashed run left is removed at the next start, so it does not push the
// name it belonged to to " (1)" for good; a ".part" file of the user's is never touched.
TEST_F(DownloadFiles, PartFilesACrashLeftAreRemovedAtStart) {
  write_file(dir_ / "photo.jpg.part", "half of an earlier download");
  write_file(dir_ / "notes.part", "the user's own");
  // The journal holds one path on a line. It lists the part file of "photo.jpg" but not
  // "notes.part", and that entry alone decides which of the two may be deleted.
  write_file(dir_ / "journal", (dir_ / "photo.jpg.part").string() + "\n");
  partial_files::use_journal(dir_ / "journal");
  auto summary = download::download_files(
      app_, "job-11", dir_.path().string(),
      {{server_.url("/file/p"), "photo.jpg"}, {server_.url("/file/n"), "notes"}});
  // The journal setting belongs to the process, not to the fixture, so it is reset before the
  // temporary folder goes away and other tests run.
  partial_files::use_journal({});
  ASSERT_TRUE(summary.ok());
  EXPECT_EQ(read_file(dir_ / "photo.jpg"), "content of p");
  // "notes.part" stays, so "notes" has no free part file and its download takes the next number.
  EXPECT_EQ(read_file(dir_ / "notes (1)"), "content of n");
  EXPECT_EQ(read_file(dir_ / "notes.part"), "the user's own");
  EXPECT_FALSE(fs::exists(dir_ / "photo.jpg.part"));
}

}  // namespace
}  // namespace nobra
