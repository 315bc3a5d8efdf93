// Print-ready PDFs of JPEG images: one page per image, each page the image's size in inches,
// the JPEG's bytes placed in the file untouched (DCTDecode), never decoded or re-encoded.
// The PDF is streamed to disk piece by piece, so a long album never sits in memory whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"

namespace nobra::commands {
class CommandTable;
}  // namespace nobra::commands

namespace nobra::print_pdf {

// What a PDF image object must state about a JPEG, read from its frame header.
struct JpegInfo {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int components = 0;  // 1 grey, 3 colour, 4 CMYK
};

// Reads the frame header of the JPEG at `path`. Failures: "Failed to read image data '{}': {}",
// "Not a JPEG image: '{}'" (the bytes do not start FF D8 FF, or no frame header is found).
Result<JpegInfo> read_jpeg_info(const std::filesystem::path& path);

struct PdfPage {
  std::filesystem::path jpeg;
  double width_in = 0;
  double height_in = 0;
};

// Writes the pages, in order, as one PDF at `path`: each page width_in × 72 by height_in × 72
// points, covered by its JPEG. The parent folder is created when missing; the file is written
// under a temporary name beside the target and renamed into place once on disk, so a failure
// leaves no half PDF and any earlier file at `path` untouched. A path that is a link is written
// through. Failures: "No pages to export", "Invalid page size for page {}", the messages of
// read_jpeg_info, "Failed to create folder: {}", "Failed to write file: {}".
Status write_pdf(const std::string& path, const std::vector<PdfPage>& pages);

// Where the page stages the JPEG of page `index` (from 0) of the PDF at `pdf_path`:
// "<pdf_path>.side-<nnnn>.jpg.part" with the 1-based number in four digits.
std::string staging_path(const std::string& pdf_path, std::size_t index);

// Adds write_pdf_from_jpegs {path, pages: [{widthIn, heightIn}], discard?}: builds the PDF from
// the staged JPEGs (staging_path) and removes those staged files afterwards, whether or not it
// succeeded; with discard true it only removes them (an export that failed half way). Only
// files of that name are ever removed.
void register_commands(commands::CommandTable& t);

}  // namespace nobra::print_pdf
