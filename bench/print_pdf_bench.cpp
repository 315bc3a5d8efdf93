// A print-ready PDF of 61 sides (the wrap and 60 square 12-inch pages, 3 MB JPEGs each) written
// by write_pdf, against the baseline of the same run: copying the same JPEG files into one file
// and syncing it.
// The PDF places each JPEG untouched, so it should cost little more than that copy.
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_load.h"
#include "src/print_pdf.h"
#include "tests/native/support/temp_dir.h"

namespace {

using namespace nobra;
using Clock = std::chrono::steady_clock;

constexpr int kSides = 61;
constexpr std::size_t kJpegSize = 3 * 1024 * 1024;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A JPEG's markers up to its frame header (all the writer reads), then entropy-coded filler.
std::vector<char> jpeg_of(int width, int height) {
  std::vector<unsigned char> head = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',
                                     'F',  0x00, 0x01, 0x01, 0x01, 0x01, 0x2C, 0x01, 0x2C,
                                     0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08};
  for (int value : {height, width}) {
    head.push_back(static_cast<unsigned char>(value >> 8));
    head.push_back(static_cast<unsigned char>(value & 0xFF));
  }
  head.insert(head.end(), {0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01});
  std::vector<char> bytes(head.begin(), head.end());
  bytes.resize(kJpegSize, 0x5A);
  bytes.push_back(static_cast<char>(0xFF));
  bytes.push_back(static_cast<char>(0xD9));
  return bytes;
}

}  // namespace

int main() {
  bench::print_load("at start");
  testing::TempDir dir;
  std::vector<print_pdf::PdfPage> pages;
  for (int i = 0; i < kSides; ++i) {
    const bool wrap = i == 0;
    const auto bytes = jpeg_of(wrap ? 7350 : 3600, 3600);
    const auto path = dir / ("side-" + std::to_string(i) + ".jpg");
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    pages.push_back({path, wrap ? 24.5 : 12.0, 12.0});
  }

  const auto copy_start = Clock::now();
  {
    std::FILE* out = std::fopen((dir / "copy.bin").c_str(), "wb");
    std::vector<char> chunk(1 << 20);
    for (const auto& page : pages) {
      std::FILE* in = std::fopen(page.jpeg.c_str(), "rb");
      for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;) {
        std::fwrite(chunk.data(), 1, n, out);
      }
      std::fclose(in);
    }
    std::fflush(out);
    ::fsync(fileno(out));
    std::fclose(out);
  }
  const double copy_time = seconds_since(copy_start);

  const auto pdf_start = Clock::now();
  Status written = print_pdf::write_pdf((dir / "album-print-ready.pdf").string(), pages);
  const double pdf_time = seconds_since(pdf_start);
  if (!written) {
    std::fprintf(stderr, "write_pdf failed: %s\n", written.error().c_str());
    return 1;
  }
  std::printf("PDF of %d sides (%zu MB of JPEG): %.3f s (synced to disk)\n", kSides,
              kSides * kJpegSize / (1024 * 1024), pdf_time);
  std::printf("baseline, the same files copied into one and synced: %.3f s\n", copy_time);
  std::printf("ratio PDF/copy: %.2f (target: at most 1.5)\n", pdf_time / copy_time);
  bench::print_load("at end");
  const bool ok = pdf_time <= 1.5 * copy_time;
  std::printf("verdict: %s\n", bench::verdict(ok));
  return bench::exit_status(ok);
}
