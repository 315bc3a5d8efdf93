/*
 * Builds the metadata record of a photo from two separate reads of the same path. Size and
 * orientation word come from the fully decoded pixels, capture time and camera from the EXIF
 * block. The steps run from cheap to costly, and the first that fails ends the call with its cause
 * wrapped in one common message. A file without readable EXIF still succeeds, with the time and
 * camera fields left as constructed.
 */
#include "src/imaging/image_metadata.h"

#include <vector>

#include "base/utf8_text.h"
#include "src/imaging/image_decode.h"

namespace nobra::upload {
namespace {

Error open_failure(const std::string& path, const std::string& cause) {
  return make_error("Failed to open image '" + path + "': " + cause);
}

const char* orientation_word(std::uint32_t width, std::uint32_t height) {
  if (width > height) return "landscape";
  if (width < height) return "portrait";
  return "square";
}

}  // namespace

std::optional<std::string> capture_time(const std::optional<std::string>& date_time_original) {
  if (!date_time_original) return std::nullopt;
  // Starts with one empty piece so that back() is valid from the first character. Each separator
  // opens a new piece, so two in a row leave an empty one that still counts towards the six.
  // "2024:05:01 10:20:30" gives six pieces and becomes "2024-05-01T10:20:30.000Z".
  std::vector<std::string> pieces(1);
  for (char c : *date_time_original) {
    if (c == ' ' || c == ':') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  if (pieces.size() < 6) return std::nullopt;
  return pieces[0] + "-" + pieces[1] + "-" + pieces[2] + "T" + pieces[3] + ":" + pieces[4] + ":" +
         pieces[5] + ".000Z";
}

std::optional<std::string> camera_id(const std::optional<std::string>& make,
                                     const std::optional<std::string>& model,
                                     const std::optional<std::string>& serial) {
  std::string camera;
  if (make && model) {
    // Both sides are lowered only for the comparison; the result keeps the original spelling. Make
    // "ACME" with model "Acme X1" gives "Acme X1", with model "X1" it gives "ACME X1".
    camera =
        utf8::to_lower(*model).starts_with(utf8::to_lower(*make)) ? *model : *make + " " + *model;
  } else if (make || model) {
    camera = make ? *make : *model;
  } else {
    return std::nullopt;
  }
  if (serial) camera += " #" + *serial;
  return camera;
}

Result<ImageMetadata> read_image_metadata(const std::string& path) {
  if (Status readable = image_decode::check_regular_file(path); !readable.ok()) {
    return open_failure(path, readable.error());
  }
  Result<image_decode::Kind> kind = image_decode::kind_from_extension(path);
  if (!kind.ok()) return open_failure(path, kind.error());
  Result<vips::Image> image = image_decode::open_image(path, *kind);
  if (!image.ok()) return open_failure(path, image.error());
  // The whole image is decoded, so a damaged file fails here rather than uploading as good.
  Result<vips::Image> decoded = image_decode::decode_to_memory(*image);
  if (!decoded.ok()) return open_failure(path, decoded.error());

  ImageMetadata metadata;
  // These are the stored sides, so a 4000 x 3000 file tagged for a quarter turn still counts as
  // landscape.
  metadata.width = static_cast<std::uint32_t>(decoded->width());
  metadata.height = static_cast<std::uint32_t>(decoded->height());
  metadata.orientation = orientation_word(metadata.width, metadata.height);
  if (const std::optional<exif::Exif> exif = exif::read_from_file(path)) {
    using exif::Directory;
    metadata.captured_at =
        capture_time(exif::ascii_field(*exif, exif::kDateTimeOriginal, Directory::kExif));
    metadata.camera_id =
        camera_id(exif::ascii_field(*exif, exif::kMake, Directory::kPrimary),
                  exif::ascii_field(*exif, exif::kModel, Directory::kPrimary),
                  exif::ascii_field(*exif, exif::kBodySerialNumber, Directory::kExif));
  }
  return metadata;
}

}  // namespace nobra::upload
