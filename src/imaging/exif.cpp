/*
 * Finds the EXIF block in an image container and turns its directories into a flat list of fields.
 * read_from_file wraps the descriptor in a FileSource, read_from_container picks a walker by
 * signature, and the walker hands the block's offset and length to parse_tiff. From there a
 * TiffReader works through a Window, so offsets count from the start of the TIFF block and cannot
 * leave it. IFD0 is read first because one of its fields holds the position of the Exif directory;
 * both directories append to the same Exif and draw on one byte budget.
 */
#include "src/imaging/exif.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "base/utf8_text.h"

namespace nobra::exif {
namespace {

constexpr std::uint16_t kExifPointer = 0x8769;
constexpr std::uint32_t kMaxValueBytes = 64 * 1024;    // per field
// Counts the values of both directories together, so many fields just under the per-field limit
// still cannot add up to much memory.
constexpr std::uint64_t kMaxKeptBytes = 1024 * 1024;   // per block
constexpr std::uint64_t kMaxChunkBytes = 64ull << 20;  // an EXIF chunk larger than this is bogus
constexpr std::array<std::uint8_t, 6> kExifHeader = {'E', 'x', 'i', 'f', 0, 0};

// Bytes taken by one value of a TIFF field type. Zero stands for an unknown type, and
// read_directory drops such entries.
std::uint32_t type_size(std::uint16_t type) {
  switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
      return 1;
    case 3:
    case 8:
      return 2;
    case 4:
    case 9:
    case 11:
    case 13:
      return 4;
    case 5:
    case 10:
    case 12:
      return 8;
    default:
      return 0;
  }
}

// A bounds-checked view of [base, base + length) of a source.
class Window {
 public:
  Window(const ByteSource& source, std::uint64_t base, std::uint64_t length)
      : source_(source), base_(base), length_(length) {}

  std::uint64_t length() const { return length_; }

  bool read(std::uint64_t offset, std::span<std::uint8_t> out) const {
    // Testing the offset first keeps the subtraction from wrapping, and no sum is formed that
    // could overflow. A read of 4 bytes at offset 6 of an 8-byte window fails, since 4 > 2.
    if (offset > length_ || out.size() > length_ - offset) return false;
    return source_.read(base_ + offset, out);
  }

 private:
  const ByteSource& source_;
  std::uint64_t base_;
  std::uint64_t length_;
};

class TiffReader {
 public:
  TiffReader(const Window& window, bool big_endian) : window_(window), big_endian_(big_endian) {}

  std::optional<std::uint16_t> u16(std::uint64_t offset) const {
    std::uint8_t b[2];
    if (!window_.read(offset, b)) return std::nullopt;
    return static_cast<std::uint16_t>(big_endian_ ? (b[0] << 8) | b[1] : (b[1] << 8) | b[0]);
  }

  std::optional<std::uint32_t> u32(std::uint64_t offset) const {
    std::uint8_t b[4];
    if (!window_.read(offset, b)) return std::nullopt;
    return big_endian_ ? (std::uint32_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3]
                       : (std::uint32_t{b[3]} << 24) | (b[2] << 16) | (b[1] << 8) | b[0];
  }

  // Reads one IFD into `exif`; false when the directory itself is out of bounds.
  bool read_directory(std::uint64_t offset, Directory directory, Exif& exif,
                      std::uint64_t& kept_bytes) const {
    const std::optional<std::uint16_t> count = u16(offset);
    if (!count) return false;
    // A directory is a 2-byte count followed by 12-byte entries: 3 entries at offset 8 need 8 + 2
    // + 36 = 46 bytes. The whole table is checked before the first field is added, so a directory
    // rejected here leaves `exif` unchanged.
    if (offset + 2 + std::uint64_t{*count} * 12 > window_.length()) return false;
    for (std::uint32_t i = 0; i < *count; ++i) {
      const std::uint64_t entry = offset + 2 + std::uint64_t{i} * 12;
      const std::uint16_t tag = *u16(entry);
      const std::uint16_t type = *u16(entry + 2);
      const std::uint32_t values = *u32(entry + 4);
      const std::uint32_t unit = type_size(type);
      if (unit == 0) continue;  // unknown type: its size cannot be known, so skip it
      const std::uint64_t byte_count = std::uint64_t{values} * unit;
      // The field is listed even if its value is not kept. has_value stays false when the value
      // breaks a size limit and also when it lies outside the window or cannot be read, so users
      // have to test it before looking at the bytes.
      Field field{directory, tag, type, values, false, {}};
      if (byte_count <= kMaxValueBytes && kept_bytes + byte_count <= kMaxKeptBytes) {
        // Values of up to 4 bytes sit in the entry itself; for longer ones the entry holds their
        // offset. Two 2-byte values are inline, while a 6-byte text is fetched from elsewhere in
        // the block.
        const std::uint64_t at = byte_count <= 4 ? entry + 8 : *u32(entry + 8);
        field.value.resize(static_cast<std::size_t>(byte_count));
        field.has_value = window_.read(at, field.value);
        if (field.has_value) {
          kept_bytes += byte_count;
        } else {
          field.value.clear();
        }
      }
      exif.fields.push_back(std::move(field));
    }
    return true;
  }

  std::optional<std::uint32_t> pointer_value(const Field& field) const {
    // One value of a 4-byte type with has_value set guarantees exactly the four bytes that are
    // read below. The bytes are kept in file order, so they still need the block's byte order
    // applied.
    if ((field.type != 4 && field.type != 13) || field.count != 1 || !field.has_value) {
      return std::nullopt;
    }
    const std::uint8_t* b = field.value.data();
    return big_endian_ ? (std::uint32_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3]
                       : (std::uint32_t{b[3]} << 24) | (b[2] << 16) | (b[1] << 8) | b[0];
  }

 private:
  const Window& window_;
  bool big_endian_;
};

bool starts_with(const ByteSource& source, std::uint64_t offset,
                 std::span<const std::uint8_t> magic) {
  std::uint8_t buffer[16];
  // The buffer sets the longest signature that can be compared; a longer one never matches. A
  // source that ends too early simply counts as no match.
  if (magic.size() > sizeof buffer) return false;
  std::span<std::uint8_t> head(buffer, magic.size());
  return source.read(offset, head) && std::equal(magic.begin(), magic.end(), head.begin());
}

std::uint32_t be32(const std::uint8_t* b) {
  return (std::uint32_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}
std::uint32_t le32(const std::uint8_t* b) {
  return (std::uint32_t{b[3]} << 24) | (b[2] << 16) | (b[1] << 8) | b[0];
}

// The TIFF block inside an APP1 segment, PNG chunk or WebP chunk, which some writers start
// with the "Exif\0\0" header that JPEG uses.
std::optional<Exif> parse_block(const ByteSource& source, std::uint64_t offset,
                                std::uint64_t length) {
  if (length >= kExifHeader.size() && starts_with(source, offset, kExifHeader)) {
    offset += kExifHeader.size();
    length -= kExifHeader.size();
  }
  return parse_tiff(source, offset, length);
}

std::optional<Exif> read_jpeg(const ByteSource& source) {
  // Skips the two-byte start marker that read_from_container has matched. From here each pass has
  // to begin exactly on a marker, and anything else ends the search.
  std::uint64_t position = 2;
  std::uint8_t byte[1];
  while (true) {
    if (!source.read(position++, byte) || byte[0] != 0xFF) return std::nullopt;
    std::uint8_t marker = 0xFF;
    // A marker may be preceded by any number of 0xFF fill bytes, so the first byte that differs is
    // the marker code.
    while (marker == 0xFF) {
      if (!source.read(position++, byte)) return std::nullopt;
      marker = byte[0];
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end of image, start of scan
    // These markers stand alone, without a length field. Reading one would take the next marker's
    // bytes for a length.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    std::uint8_t length_bytes[2];
    if (!source.read(position, length_bytes)) return std::nullopt;
    const std::uint64_t length = (std::uint64_t{length_bytes[0]} << 8) | length_bytes[1];
    // The length includes its own two bytes, so anything smaller is damaged, and the subtractions
    // below would wrap. A length of 16 means 14 bytes of content.
    if (length < 2) return std::nullopt;
    if (marker == 0xE1 && length - 2 >= kExifHeader.size() &&
        starts_with(source, position + 2, kExifHeader)) {
      return parse_tiff(source, position + 2 + kExifHeader.size(), length - 2 - kExifHeader.size());
    }
    // `position` still points at the length field, which the length covers, so this lands on the
    // next marker. APP1 segments without the Exif header are passed over the same way.
    position += length;
  }
}

std::optional<Exif> read_png(const ByteSource& source) {
  std::uint64_t position = 8;
  std::uint8_t header[8];
  while (source.read(position, header)) {
    const std::uint64_t length = be32(header);
    if (std::memcmp(header + 4, "eXIf", 4) == 0) {
      if (length > kMaxChunkBytes) return std::nullopt;
      return parse_block(source, position + 8, length);
    }
    if (std::memcmp(header + 4, "IEND", 4) == 0) return std::nullopt;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, and the length
    // counts the data alone. A chunk with 13 bytes of data therefore moves the position by 25.
    position += 12 + length;
  }
  return std::nullopt;
}

std::optional<Exif> read_webp(const ByteSource& source) {
  std::uint8_t riff[4];
  if (!source.read(4, riff)) return std::nullopt;
  // The RIFF size counts from byte 8. Taking the smaller of that and the real size ignores data
  // after the container as well as a size that claims too much.
  const std::uint64_t end = std::min<std::uint64_t>(source.size(), 8 + std::uint64_t{le32(riff)});
  std::uint64_t position = 12;
  std::uint8_t header[8];
  while (position + 8 <= end && source.read(position, header)) {
    const std::uint64_t length = le32(header + 4);
    if (std::memcmp(header, "EXIF", 4) == 0) {
      if (length > kMaxChunkBytes || position + 8 + length > end) return std::nullopt;
      return parse_block(source, position + 8, length);
    }
    // Chunk data is padded to an even length that the length field leaves out: 5 bytes of data
    // advance the position by 8 + 5 + 1 = 14.
    position += 8 + length + (length & 1);
  }
  return std::nullopt;
}

// Reads files through an 8 KiB block cache: the reader asks for many small pieces.
class FileSource : public ByteSource {
 public:
  // Takes ownership of `fd`, which the destructor closes.
  FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~FileSource() override { ::close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::uint64_t size() const override { return size_; }

  bool read(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (offset > size_ || out.size() > size_ - offset) return false;
    std::size_t done = 0;
    while (done < out.size()) {
      const std::uint64_t at = offset + done;
      const std::uint64_t block = at / kBlock * kBlock;
      // The length test matters for the first read, because cached_block_ starts at 0 before
      // anything is loaded. Reads change the cache without a lock, so one object must not be used
      // from two threads at once.
      if (block != cached_block_ || cached_length_ == 0) {
        const ssize_t got = ::pread(fd_, cache_.data(), kBlock, static_cast<off_t>(block));
        if (got <= 0) return false;
        cached_block_ = block;
        cached_length_ = static_cast<std::size_t>(got);
      }
      const std::size_t within = static_cast<std::size_t>(at - block);
      // A block can come back shorter than asked for, for instance when the file shrank after its
      // size was taken; bytes beyond what arrived fail the read. A 4-byte read at 8190 takes 2
      // bytes from each of two blocks.
      if (within >= cached_length_) return false;
      const std::size_t take = std::min(out.size() - done, cached_length_ - within);
      std::memcpy(out.data() + done, cache_.data() + within, take);
      done += take;
    }
    return true;
  }

 private:
  static constexpr std::size_t kBlock = 8192;
  int fd_;
  std::uint64_t size_;
  mutable std::array<std::uint8_t, kBlock> cache_{};
  mutable std::uint64_t cached_block_ = 0;
  mutable std::size_t cached_length_ = 0;
};

}  // namespace

const Field* Exif::find(std::uint16_t tag, Directory directory) const {
  for (const Field& field : fields) {
    if (field.tag == tag && field.directory == directory) return &field;
  }
  return nullptr;
}

bool MemorySource::read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
  return true;
}

std::optional<Exif> parse_tiff(const ByteSource& source, std::uint64_t base, std::uint64_t length) {
  const Window window(source, base, length);
  std::uint8_t order[2];
  if (!window.read(0, order)) return std::nullopt;
  bool big_endian = false;
  if (order[0] == 'I' && order[1] == 'I') {
    big_endian = false;
  } else if (order[0] == 'M' && order[1] == 'M') {
    big_endian = true;
  } else {
    return std::nullopt;
  }
  const TiffReader reader(window, big_endian);
  const std::optional<std::uint16_t> magic = reader.u16(2);
  const std::optional<std::uint32_t> first = reader.u32(4);
  if (!magic || *magic != 42 || !first) return std::nullopt;

  Exif exif;
  std::uint64_t kept_bytes = 0;
  if (!reader.read_directory(*first, Directory::kPrimary, exif, kept_bytes)) return std::nullopt;
  // Points into exif.fields, which the second read_directory call may reallocate. The offset is
  // therefore copied out first, and `pointer` must not be used after that call.
  const Field* pointer = exif.find(kExifPointer, Directory::kPrimary);
  if (const std::optional<std::uint32_t> offset =
          pointer ? reader.pointer_value(*pointer) : std::nullopt) {
    // A bad pointer loses only the Exif directory; IFD0's fields stay usable.
    reader.read_directory(*offset, Directory::kExif, exif, kept_bytes);
  }
  return exif;
}

std::optional<Exif> read_from_container(const ByteSource& source) {
  static constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8};
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t kTiffLittle[] = {'I', 'I', 42, 0};
  static constexpr std::uint8_t kTiffBig[] = {'M', 'M', 0, 42};
  static constexpr std::uint8_t kRiff[] = {'R', 'I', 'F', 'F'};
  static constexpr std::uint8_t kWebp[] = {'W', 'E', 'B', 'P'};
  if (starts_with(source, 0, kJpeg)) return read_jpeg(source);
  if (starts_with(source, 0, kPng)) return read_png(source);
  if (starts_with(source, 0, kTiffLittle) || starts_with(source, 0, kTiffBig)) {
    return parse_tiff(source, 0, source.size());
  }
  // RIFF also carries formats other than WebP, so the form type at byte 8 has to match too.
  if (starts_with(source, 0, kRiff) && starts_with(source, 8, kWebp)) return read_webp(source);
  return std::nullopt;
}

std::optional<Exif> read_from_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // The source owns the descriptor from here on; only the failure path above closes it by hand.
  const FileSource source(fd, static_cast<std::uint64_t>(info.st_size));
  return read_from_container(source);
}

std::optional<std::string> ascii_field(const Exif& exif, std::uint16_t tag, Directory directory) {
  const Field* field = exif.find(tag, directory);
  if (!field || field->type != kTypeAscii || !field->has_value || field->value.empty()) {
    return std::nullopt;
  }
  // Text is cut at the first NUL, or kept whole if there is none: the bytes "A1 ", NUL, "B2" give
  // "A1 ", which trims to "A1". Validity is checked on that part alone, so bytes after the NUL do
  // not matter.
  const auto nul = std::find(field->value.begin(), field->value.end(), 0);
  const std::string first(field->value.begin(), nul);
  if (!utf8::is_valid(first)) return std::nullopt;
  const std::string_view trimmed = utf8::trim(first);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

}  // namespace nobra::exif
