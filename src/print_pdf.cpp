/*
 * Builds a PDF in which each page shows one JPEG, with the JPEG bytes embedded as they are and not
 * decoded. The command derives the names of the staged JPEGs from the PDF's path, has the document
 * written, and removes the staged files afterwards. Writing goes to a temporary file that replaces
 * the target only when complete. The output object counts the bytes it has written, and those
 * counts become the cross-reference table at the end, so everything in the document must pass
 * through it.
 */
#include "src/print_pdf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "base/command_table.h"
#include "src/export.h"
#include "src/files/os_error.h"

namespace nobra::print_pdf {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyChunk = 1u << 20;
constexpr double kPointsPerInch = 72.0;

Error read_failure(const fs::path& path, int code) {
  return make_error("Failed to read image data '" + path.string() + "': " + os_error_text(code),
                    ErrorCode::kIo);
}

Error not_jpeg(const fs::path& path) {
  return make_error("Not a JPEG image: '" + path.string() + "'", ErrorCode::kInvalid);
}

Error write_failure(int code) {
  return make_error("Failed to write file: " + os_error_text(code), ErrorCode::kIo);
}

bool is_frame_header(std::uint8_t marker) {
  // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A number as PDF writes it: up to three decimals, no exponent, no trailing zeros.
std::string pdf_number(double value) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.3f", value);
  std::string out(text.data());
  // Zeros before the point survive because the search stops at the point: 100 is printed as
  // 100.000, cut to "100." and then to "100".
  out.erase(out.find_last_not_of('0') + 1);
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// read_jpeg_info lets only 1, 3 and 4 components through, so the default stands for 3.
const char* colour_space(int components) {
  switch (components) {
    case 1:
      return "/DeviceGray";
    case 4:
      return "/DeviceCMYK";
    default:
      return "/DeviceRGB";
  }
}

// The name extends the target's own, which keeps both in one folder so that the rename stays
// within a file system. The process id separates processes, the counter separates calls within
// one.
std::string temporary_name(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return target.string() + ".nobra-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + ".tmp";
}

// An open output file that counts its offset and remembers its first error.
class PdfOut {
 public:
  explicit PdfOut(int fd) : fd_(fd) {}

  void text(const std::string& chunk) { bytes(chunk.data(), chunk.size()); }

  // write() may take only part of the data, so the loop goes on from where it stopped. After the
  // first error each later call does nothing, which lets callers write several pieces and check
  // failed() once.
  void bytes(const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0 && !failed_) {
      ssize_t n = ::write(fd_, at, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        failed_ = errno;
        return;
      }
      at += n;
      size -= static_cast<std::size_t>(n);
      offset_ += static_cast<std::uint64_t>(n);
    }
  }

  std::uint64_t offset() const { return offset_; }
  int failed() const { return failed_; }

 private:
  // Borrowed: write_pdf opens and closes it.
  int fd_;
  // Counted from 0, so the descriptor must belong to a new, empty file.
  std::uint64_t offset_ = 0;
  int failed_ = 0;
};

// Copies the JPEG file into the PDF in chunks; the file's size is what the object declared.
Status copy_jpeg(const fs::path& jpeg, std::uint64_t size, PdfOut& out) {
  std::ifstream in(jpeg, std::ios::binary);
  if (!in) return read_failure(jpeg, errno ? errno : ENOENT);
  std::vector<char> chunk(kCopyChunk);
  std::uint64_t copied = 0;
  while (copied < size && !out.failed()) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // The last read usually hits the end of the file and sets the stream's fail state, but gcount
    // still tells how many bytes arrived. None at all means the file is shorter than declared.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) return read_failure(jpeg, EIO);
    // Bytes beyond the declared size are dropped, or the stream would no longer match its /Length.
    const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(got, size - copied));
    out.bytes(chunk.data(), take);
    copied += take;
  }
  if (out.failed()) return write_failure(out.failed());
  return {};
}

Status write_pages(const std::vector<PdfPage>& pages, PdfOut& out) {
  // Object 1 is the catalog and 2 the page tree, written last since the tree lists every page;
  // each page then takes three objects: its image, its drawing and the page itself.
  std::vector<std::uint64_t> offsets(3 + 3 * pages.size(), 0);
  // The comment line of bytes above 127 tells transfer tools that the file is binary.
  out.text("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  std::string kids;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PdfPage& page = pages[i];
    auto info = read_jpeg_info(page.jpeg);
    if (!info) return std::move(info).take_error();
    std::error_code ec;
    // Needed before copying, because /Length stands ahead of the data.
    const std::uint64_t size = fs::file_size(page.jpeg, ec);
    if (ec) return read_failure(page.jpeg, ec.value());
    const std::size_t image = 3 + 3 * i;
    const std::size_t drawing = image + 1;
    const std::size_t page_object = image + 2;
    const std::string width = pdf_number(page.width_in * kPointsPerInch);
    const std::string height = pdf_number(page.height_in * kPointsPerInch);

    // Each offset is taken right before its object's first byte; text written in between would
    // make the table point to the wrong place.
    offsets[image] = out.offset();
    std::ostringstream head;
    head << image << " 0 obj\n<< /Type /XObject /Subtype /Image /Width " << info->width
         << " /Height " << info->height << " /ColorSpace " << colour_space(info->components)
         << " /BitsPerComponent 8 /Filter /DCTDecode";
    // Inverts all four channels, since CMYK JPEGs commonly store ink values inverted.
    if (info->components == 4) head << " /Decode [1 0 1 0 1 0 1 0]";
    head << " /Length " << size << " >>\nstream\n";
    out.text(head.str());
    if (Status copied = copy_jpeg(page.jpeg, size, out); !copied) return copied;
    out.text("\nendstream\nendobj\n");

    // An image fills a 1 x 1 square in PDF, so the matrix scales it to the page. For 8.5 x 11
    // inches the line reads "q 612 0 0 792 0 0 cm /Im0 Do Q".
    const std::string draw = "q " + width + " 0 0 " + height + " 0 0 cm /Im0 Do Q\n";
    offsets[drawing] = out.offset();
    out.text(std::to_string(drawing) + " 0 obj\n<< /Length " + std::to_string(draw.size()) +
             " >>\nstream\n" + draw + "endstream\nendobj\n");

    offsets[page_object] = out.offset();
    out.text(std::to_string(page_object) + " 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
             width + " " + height + "] /Resources << /XObject << /Im0 " + std::to_string(image) +
             " 0 R >> >> /Contents " + std::to_string(drawing) + " 0 R >>\nendobj\n");
    kids += std::to_string(page_object) + " 0 R ";
  }
  offsets[2] = out.offset();
  out.text("2 0 obj\n<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [" + kids +
           "] >>\nendobj\n");
  offsets[1] = out.offset();
  out.text("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");

  const std::uint64_t xref = out.offset();
  std::string table = "xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f \n";
  // Entries must be exactly 20 bytes, as readers compute their position: 10 digits, a space, 5
  // digits, a space, n, a space and the line feed. Offset 1234 becomes "0000001234 00000 n ".
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    std::array<char, 24> entry{};
    std::snprintf(entry.data(), entry.size(), "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offsets[i]));
    table += entry.data();
  }
  out.text(table);
  out.text("trailer\n<< /Size " + std::to_string(offsets.size()) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n");
  // Catches errors since the last copy_jpeg check, those of the closing tables included.
  if (out.failed()) return write_failure(out.failed());
  return {};
}

}  // namespace

// Steps from segment to segment until a frame header gives the size and component count; no image
// data is decoded.
Result<JpegInfo> read_jpeg_info(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return read_failure(path, errno ? errno : ENOENT);
  // get() returns a negative value at the end of the file, which the checks below use to detect a
  // cut-off file.
  auto byte = [&in]() -> int { return in.get(); };
  // The third byte is only peeked at, since the loop reads it again as the start of the first
  // marker.
  if (byte() != 0xFF || byte() != 0xD8 || in.peek() != 0xFF) return not_jpeg(path);
  for (;;) {
    int mark = byte();
    if (mark != 0xFF) return not_jpeg(path);
    int marker = byte();
    while (marker == 0xFF) marker = byte();  // fill bytes
    if (marker < 0) return not_jpeg(path);
    if (marker == 0xD9 || marker == 0xDA) return not_jpeg(path);  // no frame before the scan
    // These markers stand alone, with no length field to read.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    const int high = byte();
    const int low = byte();
    if (high < 0 || low < 0) return not_jpeg(path);
    // The length counts its own two bytes: 00 10 is 16, leaving 14 to skip.
    const int length = (high << 8) | low;
    if (length < 2) return not_jpeg(path);
    if (is_frame_header(static_cast<std::uint8_t>(marker))) {
      // The fields are precision, height in two bytes, width in two bytes, and components. 08 04
      // 38 07 80 03 gives a height of 1080, a width of 1920 and 3 components.
      std::array<int, 6> field{};
      for (int& value : field) value = byte();
      // Checking the last field is enough: once the stream has ended, every further read fails
      // too.
      if (length < 8 || field[5] < 0) return not_jpeg(path);
      JpegInfo info{static_cast<std::uint32_t>((field[3] << 8) | field[4]),
                    static_cast<std::uint32_t>((field[1] << 8) | field[2]), field[5]};
      // Only 8-bit samples pass, because write_pages declares 8 bits per component.
      if (info.width == 0 || info.height == 0 || field[0] != 8) return not_jpeg(path);
      if (info.components != 1 && info.components != 3 && info.components != 4) {
        return not_jpeg(path);
      }
      return info;
    }
    // A seek beyond the end may succeed; the next byte read then fails the 0xFF check.
    in.seekg(length - 2, std::ios::cur);
    if (!in) return not_jpeg(path);
  }
}

Status write_pdf(const std::string& path, const std::vector<PdfPage>& pages) {
  if (pages.empty()) return make_error("No pages to export", ErrorCode::kInvalid);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PdfPage& page = pages[i];
    if (!(std::isfinite(page.width_in) && std::isfinite(page.height_in) && page.width_in > 0 &&
          page.height_in > 0)) {
      return make_error("Invalid page size for page " + std::to_string(i + 1), ErrorCode::kInvalid);
    }
  }
  auto resolved = file_export::final_target(path);
  if (!resolved) return std::move(resolved).take_error();
  const fs::path& target = *resolved;
  std::error_code ec;
  // A bare file name has no parent, and there is no folder to create for it.
  if (!target.parent_path().empty()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return make_error("Failed to create folder: " + os_error_text(ec.value()));
  }
  const std::string temp = temporary_name(target);
  // O_EXCL refuses a name that already exists, so no other file is overwritten.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return write_failure(errno);
  PdfOut out(fd);
  Status written = write_pages(pages, out);
  int failed = 0;
  // Flushed before the rename, so that after a power cut the target's name does not stand for data
  // that never reached the disk.
  if (written && ::fsync(fd) != 0) failed = errno;
  // Closed on every path, but its error counts only when nothing failed earlier; the first cause
  // is the one reported.
  if (::close(fd) != 0 && written && !failed) failed = errno;
  // Replaces an existing target in one step, so a failed export leaves the earlier PDF untouched.
  if (written && !failed && ::rename(temp.c_str(), target.c_str()) != 0) failed = errno;
  if (!written || failed) {
    ::unlink(temp.c_str());
    return written ? write_failure(failed) : written;
  }
  return {};
}

// Whoever stages the sides must use these same names. Index 0 of "a.pdf" gives
// "a.pdf.side-0001.jpg.part".
std::string staging_path(const std::string& pdf_path, std::size_t index) {
  std::array<char, 32> suffix{};
  std::snprintf(suffix.data(), suffix.size(), ".side-%04zu.jpg.part", index + 1);
  return pdf_path + suffix.data();
}

namespace {

Result<std::vector<PdfPage>> pages_from_args(const std::string& path, const Json& sizes) {
  if (!sizes.is_array()) {
    return make_error("invalid args `pages` for command `write_pdf_from_jpegs`: expected a list",
                      ErrorCode::kInvalid);
  }
  std::vector<PdfPage> pages;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const Json& size = sizes[i];
    // A missing or non-numeric size becomes 0, which write_pdf rejects with the page's number.
    // Discarding needs only the count of pages, so it works without sizes.
    auto inches = [&size](const char* key) {
      return size.is_object() && size.contains(key) && size[key].is_number()
                 ? size[key].get<double>()
                 : 0.0;
    };
    pages.push_back({staging_path(path, i), inches("widthIn"), inches("heightIn")});
  }
  return pages;
}

Status write_pdf_from_jpegs(const std::string& path, const Json& sizes,
                            std::optional<bool> discard) {
  auto pages = pages_from_args(path, sizes);
  if (!pages) return std::move(pages).take_error();
  // With discard set nothing is written, and the call only removes the staged files.
  Status written = discard.value_or(false) ? Status{} : write_pdf(path, *pages);
  // The staged sides are ours alone: gone either way, so a failed export leaves no scraps.
  for (const PdfPage& page : *pages) {
    // A side that was never staged is no reason to fail, and a removal error must not hide the
    // export's result.
    std::error_code ignored;
    fs::remove(page.jpeg, ignored);
  }
  return written;
}

}  // namespace

void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  // The arguments are bound in the order of the function's parameters, so both must change
  // together.
  t.add("write_pdf_from_jpegs", Runs::kTask,
        bind_args(write_pdf_from_jpegs, required<Text>("path"), required<Json>("pages"),
                  optional<bool>("discard")));
}

}  // namespace nobra::print_pdf
