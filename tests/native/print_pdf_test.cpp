/*
 * Builds print PDFs from JPEG pages and has poppler's command-line tools read them back, so the
 * result is judged by an independent reader. The first tests call write_pdf directly, for page
 * sizes, untouched image bytes and failures that leave the target alone. The PdfCommand fixture
 * goes through the command table as a page would: sides are first staged beside the target under
 * the names staging_path gives, then the command builds the PDF or discards them. File listings
 * taken afterwards show that no staged or temporary file stays behind.
 */
#include "src/print_pdf.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <sstream>

#include "base/command_table.h"
#include "shell/bridge.h"
#include "support/fake_app_handle.h"
#include "support/folder_contents.h"
#include "support/image_fixtures.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace nobra::print_pdf {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::TempDir;

Bytes contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted because a directory is listed in no particular order.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

Bytes jpeg_of(std::uint32_t width, std::uint32_t height) {
  return testing::encode(testing::pattern_image(width, height), "jpeg");
}

// The exit status alone is not enough, so the output is searched as well; a tool that recovers
// from a damaged file must still fail the test.
std::string run(std::vector<std::string> args) {
  auto outcome = testing::run_program(std::move(args));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // poppler reads a broken cross-reference table quietly after "Syntax Error" warnings.
  EXPECT_EQ(outcome.output.find("Error"), std::string::npos) << outcome.output;
  return outcome.output;
}

// "Page    2 size: 441 x 144 pts" lines of pdfinfo, as (width, height) texts.
std::vector<std::pair<std::string, std::string>> page_sizes(const fs::path& pdf) {
  // With a page range pdfinfo prints one size line per page instead of one for the document. The
  // high last page stands for "to the end".
  const std::string info = run({"pdfinfo", "-f", "1", "-l", "999", pdf.string()});
  std::vector<std::pair<std::string, std::string>> sizes;
  const std::regex line(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
  for (std::sregex_iterator it(info.begin(), info.end(), line), end; it != end; ++it) {
    sizes.emplace_back((*it)[1], (*it)[2]);
  }
  return sizes;
}

// Square pages, a wider wrap and a portrait page: each page has its image's inches, every image
// is a JPEG at 300 ppi, and the bytes poppler extracts are the bytes that went in.
TEST(PrintPdf, PagesTakeTheirInchesAndHoldTheJpegsUntouched) {
  TempDir dir;
  // Pixels divided by inches give 300 in each row, and a point is 1/72 inch: 1470 / 300 = 4.9
  // inches, and 4.9 * 72 = 352.8 points. The sizes are kept as text to compare them as pdfinfo
  // prints them.
  const struct {
    std::uint32_t width, height;
    double width_in, height_in;
    const char* points_w;
    const char* points_h;
  } kPages[] = {
      {600, 600, 2.0, 2.0, "144", "144"},
      {1470, 600, 4.9, 2.0, "352.8", "144"},
      {300, 450, 1.0, 1.5, "72", "108"},
  };
  std::vector<PdfPage> pages;
  std::vector<Bytes> jpegs;
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    jpegs.push_back(jpeg_of(kPages[i].width, kPages[i].height));
    const fs::path file = dir / ("side-" + std::to_string(i) + ".jpg");
    testing::write_bytes(file, jpegs.back());
    pages.push_back({file, kPages[i].width_in, kPages[i].height_in});
  }
  // The Wedding folder does not exist yet; write_pdf has to create it.
  const fs::path pdf = dir / "Wedding/Wedding-print-ready.pdf";
  ASSERT_TRUE(write_pdf(pdf.string(), pages).ok());

  const auto sizes = page_sizes(pdf);
  ASSERT_EQ(sizes.size(), std::size(kPages));
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(sizes[i].first, kPages[i].points_w) << i;
    EXPECT_EQ(sizes[i].second, kPages[i].points_h) << i;
  }

  const std::string list = run({"pdfimages", "-list", pdf.string()});
  // Captures the page, width, height and the two resolutions. The fixed parts matter too: a row
  // matches only for an 8-bit RGB image stored as JPEG.
  const std::regex row(
      R"(\n\s*(\d+)\s+\d+\s+image\s+(\d+)\s+(\d+)\s+rgb\s+3\s+8\s+jpeg\s+no\s+\d+\s+0\s+(\d+)\s+(\d+))");
  // Rows that do not match the pattern are passed over without a word, so the count after the loop
  // is what catches an image stored another way.
  std::size_t rows = 0;
  for (std::sregex_iterator it(list.begin(), list.end(), row), end; it != end; ++it, ++rows) {
    const std::size_t page = std::stoul((*it)[1]) - 1;
    // Has to stop the test, because page is used as an index on the next lines.
    ASSERT_LT(page, std::size(kPages)) << list;
    EXPECT_EQ(std::stoul((*it)[2]), kPages[page].width) << list;
    EXPECT_EQ(std::stoul((*it)[3]), kPages[page].height) << list;
    EXPECT_EQ((*it)[4], "300") << list;
    EXPECT_EQ((*it)[5], "300") << list;
  }
  EXPECT_EQ(rows, std::size(kPages)) << list;

  // With -j the tool writes JPEG streams out as they are stored, so any re-encoding would show as
  // a difference in bytes. It numbers its files from 000, which the names below follow.
  run({"pdfimages", "-j", pdf.string(), (dir / "out").string()});
  for (std::size_t i = 0; i < jpegs.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "out-%03zu.jpg", i);
    EXPECT_EQ(contents(dir / name), jpegs[i]) << name;
  }
  EXPECT_EQ(names_in(dir / "Wedding"), std::vector<std::string>{"Wedding-print-ready.pdf"});
}

// A failure names its cause and leaves an earlier PDF at the target as it was, with no
// temporary file beside it.
TEST(PrintPdf, FailuresNameTheirCauseAndKeepTheEarlierFile) {
  TempDir dir;
  testing::write_bytes(dir / "good.jpg", jpeg_of(30, 30));
  testing::write_bytes(dir / "picture.png", testing::encode(testing::pattern_image(30, 30), "png"));
  testing::write_bytes(dir / "empty.jpg", {});
  // This file begins like a JPEG but ends inside its first segment, so looking at the opening
  // bytes alone would not be enough to refuse it.
  testing::write_bytes(dir / "cut.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J'});
  const fs::path pdf = dir / "out/album.pdf";
  fs::create_directories(pdf.parent_path());
  // Stands for an earlier export; after each failure these three bytes must still be there.
  testing::write_bytes(pdf, {'o', 'l', 'd'});

  const PdfPage good{dir / "good.jpg", 1, 1};
  const struct {
    std::vector<PdfPage> pages;
    std::string message;
  } kCases[] = {
      {{}, "No pages to export"},
      {{good, {dir / "picture.png", 1, 1}},
       "Not a JPEG image: '" + (dir / "picture.png").string() + "'"},
      {{{dir / "empty.jpg", 1, 1}}, "Not a JPEG image: '" + (dir / "empty.jpg").string() + "'"},
      {{{dir / "cut.jpg", 1, 1}}, "Not a JPEG image: '" + (dir / "cut.jpg").string() + "'"},
      {{{dir / "missing.jpg", 1, 1}},
       "Failed to read image data '" + (dir / "missing.jpg").string() +
           "': No such file or directory (os error 2)"},
      {{good, {dir / "good.jpg", 0, 1}}, "Invalid page size for page 2"},
      {{{dir / "good.jpg", 1, std::nan("")}}, "Invalid page size for page 1"},
  };
  // Page numbers in the messages count from 1, so a bad second entry is "page 2". The NaN case
  // needs care in the size check: a comparison such as "<= 0" is false for NaN and would let it
  // pass.
  for (const auto& c : kCases) {
    Status written = write_pdf(pdf.string(), c.pages);
    ASSERT_FALSE(written.ok()) << c.message;
    EXPECT_EQ(written.error(), c.message);
    EXPECT_EQ(contents(pdf), (Bytes{'o', 'l', 'd'})) << c.message;
    EXPECT_EQ(names_in(pdf.parent_path()), std::vector<std::string>{"album.pdf"}) << c.message;
  }
}

TEST(PrintPdf, StagingNamesNumberPagesFromOne) {
  // The index counts from 0 and the name from 1, padded to four digits: index 60 gives 0061.
  EXPECT_EQ(staging_path("/a/b.pdf", 0), "/a/b.pdf.side-0001.jpg.part");
  EXPECT_EQ(staging_path("/a/b.pdf", 60), "/a/b.pdf.side-0061.jpg.part");
}

class PdfCommand : public ::testing::Test {
 protected:
  PdfCommand() { register_commands(table_); }

  // Turns the command's callback into a plain return value. The callback refers to locals of this
  // function, so the function must not return before the answer has arrived. An answer given
  // before the wait starts is not lost, because the wait looks at the value first.
  Result<Json> call(const Json& args) {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result<Json>> answer;
    CommandRequest request{"write_pdf_from_jpegs",
                           args,
                           "album-editor",
                           [&](Result<Json> r) {
                             std::lock_guard lock(mutex);
                             answer = std::move(r);
                             // Notified with the lock still held, so the waiting call cannot
                             // return and destroy the condition variable while it is in use here.
                             done.notify_one();
                           },
                           {}};
    EXPECT_TRUE(commands::dispatch_command(table_, std::move(request), app_));
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return answer.has_value(); });
    return std::move(*answer);
  }

  commands::CommandTable table_;
  testing::FakeAppHandle app_;
};

// The staged sides go once the PDF is built, and after a failure too; the user's own files in
// the folder are never touched.
TEST_F(PdfCommand, BuildsFromStagedSidesAndRemovesOnlyThem) {
  TempDir dir;
  const std::string pdf = (dir / "album-print-ready.pdf").string();
  testing::write_bytes(dir / "notes.txt", {'n'});
  // The command is sent a target path and page sizes but no image paths; it finds the images by
  // these names. 60 pixels over 0.2 inches and 120 over 0.4 both give 300 ppi.
  testing::write_bytes(staging_path(pdf, 0), jpeg_of(60, 60));
  testing::write_bytes(staging_path(pdf, 1), jpeg_of(120, 60));
  auto answer = call(Json{{"path", pdf},
                          {"pages", Json::array({Json{{"widthIn", 0.2}, {"heightIn", 0.2}},
                                                 Json{{"widthIn", 0.4}, {"heightIn", 0.2}}})}});
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"album-print-ready.pdf", "notes.txt"}));
  EXPECT_EQ(page_sizes(pdf).size(), 2u);

  // The bad side must be removed although the export fails, while the PDF from the first call
  // stays.
  testing::write_bytes(staging_path(pdf, 0), {'n', 'o'});
  answer =
      call(Json{{"path", pdf}, {"pages", Json::array({Json{{"widthIn", 1}, {"heightIn", 1}}})}});
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), "Not a JPEG image: '" + staging_path(pdf, 0) + "'");
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"album-print-ready.pdf", "notes.txt"}));

  // An export that stopped half way discards what it staged and leaves the earlier PDF.
  const Bytes earlier = contents(pdf);
  // Two pages are announced but one side is staged; with discard set, the missing second side is
  // no error.
  testing::write_bytes(staging_path(pdf, 0), jpeg_of(60, 60));
  answer = call(Json{{"path", pdf},
                     {"pages", Json::array({Json{{"widthIn", 1}, {"heightIn", 1}},
                                            Json{{"widthIn", 1}, {"heightIn", 1}}})},
                     {"discard", true}});
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"album-print-ready.pdf", "notes.txt"}));
  // Equal bytes show that discarding did not build the PDF again from the staged side.
  EXPECT_EQ(contents(pdf), earlier);
}

}  // namespace
}  // namespace nobra::print_pdf
