// libFuzzer target for the EXIF reader: containers, the TIFF structure and the text fields.
#include <cstddef>
#include <cstdint>
#include <span>

#include "src/imaging/exif.h"

namespace {

void read_fields(const nobra::exif::Exif& exif) {
  using nobra::exif::Directory;
  for (std::uint16_t tag : {nobra::exif::kMake, nobra::exif::kModel}) {
    (void)nobra::exif::ascii_field(exif, tag, Directory::kPrimary);
  }
  for (std::uint16_t tag : {nobra::exif::kDateTimeOriginal, nobra::exif::kBodySerialNumber}) {
    (void)nobra::exif::ascii_field(exif, tag, Directory::kExif);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nobra::exif::MemorySource source(std::span<const std::uint8_t>(data, size));
  if (const auto exif = nobra::exif::read_from_container(source)) read_fields(*exif);
  // The same bytes as a bare TIFF block, as found inside an APP1 segment or a chunk.
  if (const auto exif = nobra::exif::parse_tiff(source, 0, size)) read_fields(*exif);
  return 0;
}
