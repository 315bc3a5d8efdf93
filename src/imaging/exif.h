// A small, bounds-checked EXIF reader: finds the EXIF block of a JPEG, TIFF, PNG or WebP file
// and reads the primary image's fields (IFD0 and its Exif sub-directory; never the thumbnail).
//
// Every offset and length comes from outside bytes, so each read is checked against the block
// it belongs to; a damaged block gives no EXIF, never a crash. Fuzzed (tests/fuzz).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nobra::exif {

enum class Directory { kPrimary, kExif };  // IFD0, and the Exif IFD it points to

inline constexpr std::uint16_t kMake = 0x010F;
inline constexpr std::uint16_t kModel = 0x0110;
inline constexpr std::uint16_t kDateTimeOriginal = 0x9003;
inline constexpr std::uint16_t kBodySerialNumber = 0xA431;
inline constexpr std::uint16_t kTypeAscii = 2;

struct Field {
  Directory directory;
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t count;
  bool has_value;  // false when the value was too large to keep
  std::vector<std::uint8_t> value;
};

struct Exif {
  std::vector<Field> fields;  // in file order; the first of a repeated tag counts

  const Field* find(std::uint16_t tag, Directory directory) const;
};

// Random access to the bytes of a file or buffer.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  // Fills `out` from `offset`; false when that runs past the end or the read fails.
  virtual bool read(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// Parses a TIFF structure found at [base, base + length) of the source.
std::optional<Exif> parse_tiff(const ByteSource& source, std::uint64_t base, std::uint64_t length);

// Finds the EXIF block by the container's own signature (JPEG APP1, a TIFF file, PNG eXIf,
// WebP EXIF) and parses it. None for other containers or when the block is damaged.
std::optional<Exif> read_from_container(const ByteSource& source);

// Opens the file and reads its EXIF; none when it cannot be opened.
std::optional<Exif> read_from_file(const std::string& path);

// One ASCII field of the primary image as trimmed text: its first string, valid UTF-8,
// trailing NULs and surrounding Unicode white space removed; none when that leaves nothing.
std::optional<std::string> ascii_field(const Exif& exif, std::uint16_t tag, Directory directory);

}  // namespace nobra::exif
