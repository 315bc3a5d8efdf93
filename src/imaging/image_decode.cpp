/*
 * Turns image files into 8-bit RGB pixels of a requested size. open_image checks the path, the
 * format and the decoded size before any pixels are asked for; open_reduced then works out the
 * target size and reopens a JPEG at reduced scale where that helps. rgb_at converts to RGB,
 * resizes and applies the colour profile, in that order. decode_ordinary runs these steps into
 * memory, stream_ordinary returns them as a libvips image still to be read, and
 * decode_raw_pipeline tries the raw decoder first. libvips failures leave their text in its error
 * buffer, from which the errors here are made.
 */
#include "src/imaging/image_decode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "src/files/os_error.h"
#include "src/imaging/raw_decode.h"
#include "src/media_kinds.h"

namespace nobra::image_decode {
namespace {

using image_sizes::Size;

// Returns the extension without its dot, lowering ASCII letters only: "a/B.JPG" gives "jpg". Both
// "a." and a bare ".jpg" give an empty string, since a leading dot marks a hidden file and not an
// extension.
std::string lower_extension(std::string_view path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

// Returns 0 on success, as libvips does. `jpeg_shrink` reaches the JPEG loader only. Truncated
// files are made an error instead of yielding partly filled pixels, and the closing nullptr ends
// the variadic option list.
int load(Kind kind, const char* path, VipsImage** out, int jpeg_shrink, VipsAccess access) {
  switch (kind) {
    case Kind::kJpeg:
      return vips_jpegload(path, out, "fail_on", VIPS_FAIL_ON_TRUNCATED, "shrink", jpeg_shrink,
                           "access", access, nullptr);
    case Kind::kPng:
      return vips_pngload(path, out, "fail_on", VIPS_FAIL_ON_TRUNCATED, "access", access, nullptr);
    case Kind::kGif:
      return vips_gifload(path, out, "fail_on", VIPS_FAIL_ON_TRUNCATED, "access", access, nullptr);
    case Kind::kWebp:
      return vips_webpload(path, out, "fail_on", VIPS_FAIL_ON_TRUNCATED, "access", access, nullptr);
    case Kind::kTiff:
      return vips_tiffload(path, out, "fail_on", VIPS_FAIL_ON_TRUNCATED, "access", access, nullptr);
    case Kind::kBmp:
      // libvips reads BMP only through ImageMagick; open_image lets only BMP content get here.
      return vips_magickload(path, out, "fail_on", VIPS_FAIL_ON_TRUNCATED, "access", access,
                             nullptr);
  }
  return -1;
}

// Width and height as a viewer sees them. A file stored as 6000x4000 with a quarter turn in its
// orientation gives 4000x6000 when `upright` is set, and 6000x4000 otherwise.
Size oriented_size(const vips::Image& image, bool upright) {
  const Size stored{static_cast<std::uint32_t>(image.width()),
                    static_cast<std::uint32_t>(image.height())};
  if (upright && vips_image_get_orientation_swap(image.get())) {
    return {stored.height, stored.width};
  }
  return stored;
}

// Takes the pointer by reference: it is read only after the operation filling it has run.
Result<vips::Image> adopt_or_error(int failed, VipsImage* const& image) {
  if (failed) return make_error(vips::error_text());
  return vips::Image::adopt(image);
}

}  // namespace

// Goes by the name alone and never opens the file, so the content may still be something else; the
// loader chosen from the kind finds that out.
Result<Kind> kind_from_extension(std::string_view path) {
  const std::string extension = lower_extension(path);
  if (extension.empty()) return make_error("no image decoder for a file without an extension");
  if (extension == "jpg" || extension == "jpeg") return Kind::kJpeg;
  if (extension == "png") return Kind::kPng;
  if (extension == "gif") return Kind::kGif;
  if (extension == "webp") return Kind::kWebp;
  if (extension == "tif" || extension == "tiff") return Kind::kTiff;
  if (extension == "bmp") return Kind::kBmp;
  if (extension == "avif") return make_error("the AVIF image format is not supported");
  return make_error("no image decoder for the extension '." + extension + "'");
}

Status check_regular_file(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would block here before its type could
  // be checked.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return os_error(errno);
  struct stat info {};
  const int stat_result = ::fstat(fd, &info);
  // Saved at once because close may overwrite errno.
  const int stat_error = errno;
  ::close(fd);
  if (stat_result != 0) return os_error(stat_error);
  if (S_ISDIR(info.st_mode)) return os_error(EISDIR);
  if (!S_ISREG(info.st_mode)) return make_error("not a regular file");
  return {};
}

std::optional<Kind> kind_from_content(const std::string& path) {
  if (!check_regular_file(path).ok()) return std::nullopt;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return std::nullopt;
  unsigned char head[12] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, file.get());
  // Comparing with `got` keeps the zero-filled rest of `head` from completing a signature. A
  // 3-byte file holding "II*" would otherwise match the TIFF magic, whose fourth byte is NUL.
  const auto starts = [&](const char* magic, std::size_t length, std::size_t at = 0) {
    return got >= at + length && std::memcmp(head + at, magic, length) == 0;
  };
  if (starts("\xFF\xD8\xFF", 3)) return Kind::kJpeg;
  if (starts("\x89PNG\r\n\x1A\n", 8)) return Kind::kPng;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return Kind::kGif;
  if (starts("RIFF", 4) && starts("WEBP", 4, 8)) return Kind::kWebp;
  // The NUL bytes belong to the magic numbers, which are compared by their length.
  // NOLINTNEXTLINE(bugprone-string-literal-with-embedded-nul)
  if (starts("II*\0", 4) || starts("MM\0*", 4)) return Kind::kTiff;
  if (starts("BM", 2)) return Kind::kBmp;
  return std::nullopt;
}

bool is_raw_extension(std::string_view path) {
  const std::string extension = lower_extension(path);
  const auto raw = media_kinds::raw_extensions();
  // The comparison is exact, so the list has to hold lower-case extensions without a dot.
  return std::find(raw.begin(), raw.end(), extension) != raw.end();
}

Result<void> check_decode_limit(std::uint64_t width, std::uint64_t height,
                                std::uint64_t bytes_per_pixel) {
  // Each factor fits in 32 bits, so the product cannot overflow 64 bits before the check.
  const std::uint64_t bytes = width * height * bytes_per_pixel;
  if (bytes > image_sizes::kMaxDecodedBytes) {
    return make_error("image of " + std::to_string(width) + "x" + std::to_string(height) +
                      " would take " + std::to_string(bytes) +
                      " bytes to decode, above the limit of " +
                      std::to_string(image_sizes::kMaxDecodedBytes) + " bytes");
  }
  return {};
}

Result<vips::Image> open_image(const std::string& path, Kind kind, int jpeg_shrink,
                               VipsAccess access) {
  if (Status regular = check_regular_file(path); !regular.ok()) {
    return std::move(regular).take_error();
  }
  // ImageMagick reads whatever format it recognises in the content; it gets BMP files only.
  if (kind == Kind::kBmp && kind_from_content(path) != Kind::kBmp) {
    return make_error("'" + path + "' is not a BMP image");
  }
  if (!vips::ensure_started()) return make_error(vips::error_text());
  VipsImage* header = nullptr;
  // JPEGs are opened unreduced here even if a reduction was asked for, so that the limit below is
  // measured on the full dimensions.
  Result<vips::Image> image = adopt_or_error(load(kind, path.c_str(), &header, 1, access), header);
  if (!image.ok()) return image;
  // Bands times bytes per sample: RGB with 8 bits takes 3 bytes a pixel, four bands with 16 bits
  // take 8.
  const std::uint64_t bytes_per_pixel = std::uint64_t{static_cast<std::uint32_t>(image->bands())} *
                                        vips_format_sizeof(vips_image_get_format(image->get()));
  if (Status limit =
          check_decode_limit(static_cast<std::uint32_t>(image->width()),
                             static_cast<std::uint32_t>(image->height()), bytes_per_pixel);
      !limit.ok()) {
    return std::move(limit).take_error();
  }
  // Only a JPEG with a real reduction needs the second open; for the rest, the image opened for
  // the checks is the result.
  if (kind != Kind::kJpeg || jpeg_shrink <= 1) return image;
  VipsImage* shrunk = nullptr;
  return adopt_or_error(load(kind, path.c_str(), &shrunk, jpeg_shrink, access), shrunk);
}

// libvips evaluates lazily, so an opened image may have had little more than its header read. The
// copy runs the pending work, which means damage further into the file can surface here although
// open_image succeeded.
Result<vips::Image> decode_to_memory(const vips::Image& image) {
  VipsImage* decoded = vips_image_copy_memory(image.get());
  if (!decoded) return make_error(vips::error_text());
  return vips::Image::adopt(decoded);
}

// The steps depend on their order: the colour conversion gives grey or CMYK input its RGB bands,
// the extraction then keeps the first three, and the cast brings other sample types to 8 bits.
Result<vips::Image> to_rgb8(const vips::Image& image) {
  VipsImage* converted = nullptr;
  Result<vips::Image> srgb = adopt_or_error(
      vips_colourspace(image.get(), &converted, VIPS_INTERPRETATION_sRGB, nullptr), converted);
  if (!srgb.ok()) return srgb;
  if (srgb->bands() > 3) {  // alpha is dropped, not blended
    VipsImage* extracted = nullptr;
    srgb =
        adopt_or_error(vips_extract_band(srgb->get(), &extracted, 0, "n", 3, nullptr), extracted);
    if (!srgb.ok()) return srgb;
  }
  if (vips_image_get_format(srgb->get()) != VIPS_FORMAT_UCHAR) {
    VipsImage* cast = nullptr;
    srgb = adopt_or_error(vips_cast_uchar(srgb->get(), &cast, nullptr), cast);
  }
  if (srgb.ok() && srgb->bands() != 3) return make_error("image did not convert to RGB");
  return srgb;
}

// Does not convert anything: the image has to be three 8-bit bands already. Fetching the pixels
// runs whatever operations are still pending, so their errors come out here.
Result<RgbImage> to_rgb_image(const vips::Image& image) {
  Result<std::vector<std::uint8_t>> pixels = vips::to_pixels(image);
  if (!pixels.ok()) return std::move(pixels).take_error();
  return RgbImage{static_cast<std::uint32_t>(image.width()),
                  static_cast<std::uint32_t>(image.height()), std::move(*pixels)};
}

Result<RgbImage> resize(const RgbImage& image, Size size, VipsKernel kernel) {
  // An image that already has the size is returned as a copy, without starting libvips.
  if (image.width == size.width && image.height == size.height) return image;
  if (!vips::ensure_started()) return make_error(vips::error_text());
  // Wraps the pixels without copying them; `image` outlives every use of the wrapper.
  vips::Image source = vips::Image::adopt(vips_image_new_from_memory(
      image.pixels.data(), image.pixels.size(), static_cast<int>(image.width),
      static_cast<int>(image.height), 3, VIPS_FORMAT_UCHAR));
  if (!source) return make_error(vips::error_text());
  Result<vips::Image> resized = vips::resize_exact(source, static_cast<int>(size.width),
                                                   static_cast<int>(size.height), kernel);
  if (!resized.ok()) return std::move(resized).take_error();
  // The pixels have to be fetched before returning, because `resized` still draws on `source`,
  // which borrows the caller's memory.
  return to_rgb_image(*resized);
}

namespace {

// Opened for the ordinary pipeline, JPEGs reduced while decoding where that leaves the final
// size unchanged, and the size the result must have.
struct Opened {
  vips::Image image;
  // Counted after the turn when the request is upright, so its sides may be swapped compared with
  // `image`.
  Size target;
};

Result<Opened> open_reduced(const std::string& path, Kind kind, const Request& request,
                            VipsAccess access) {
  Result<vips::Image> header = open_image(path, kind, 1, access);
  if (!header.ok()) return std::move(header).take_error();
  // The target comes from the full-size header and is kept for the result. Computing it from the
  // reduced image could give another size through rounding.
  const Size target = request.target(oriented_size(*header, request.upright));
  const int shrink = kind == Kind::kJpeg ? image_sizes::jpeg_shrink_factor(
                                               oriented_size(*header, request.upright), target)
                                         : 1;
  Result<vips::Image> opened =
      shrink > 1 ? open_image(path, kind, shrink, access) : std::move(header);
  if (!opened.ok()) return std::move(opened).take_error();
  return Opened{std::move(*opened), target};
}

// Whether the image carries a colour profile for RGB data (a grey or CMYK one was applied, if
// at all, when the pixels became RGB).
bool has_rgb_profile(const vips::Image& image) {
  const void* profile = nullptr;
  std::size_t length = 0;
  // A type of 0 means the image has no such entry; asking first avoids leaving an error in the
  // libvips buffer for an ordinary file without a profile. The blob stays the property of the
  // image.
  if (!vips_image_get_typeof(image.get(), VIPS_META_ICC_NAME) ||
      vips_image_get_blob(image.get(), VIPS_META_ICC_NAME, &profile, &length) != 0) {
    return false;
  }
  // The data colour space is the signature at byte 16 of the profile's header.
  return length >= 20 && std::memcmp(static_cast<const char*>(profile) + 16, "RGB ", 4) == 0;
}

// The pixels in sRGB when the file carries a colour profile of its own (a wide-gamut export):
// the copies go out without a profile, and read as sRGB such pixels would show dull or shifted
// colours. Done at the final size, where it costs least; a profile that cannot be used leaves
// the pixels as they are.
vips::Image in_srgb_colours(vips::Image image) {
  if (!vips_icc_present() || !has_rgb_profile(image)) return image;
  VipsImage* converted = nullptr;
  if (vips_icc_transform(image.get(), &converted, "srgb", "embedded", TRUE, "depth", 8, nullptr)) {
    // The failure is absorbed here, so its text must not stay in the buffer and turn up in the
    // message of a later, unrelated error.
    vips_error_clear();
    return image;
  }
  return vips::Image::adopt(converted);
}

// 8-bit sRGB at exactly the target size.
Result<vips::Image> rgb_at(const vips::Image& image, Size target, VipsKernel kernel) {
  Result<vips::Image> rgb = to_rgb8(image);
  if (!rgb.ok()) return rgb;
  // Skipped when the size already fits, so an image at its target size is not resampled.
  if (rgb->width() != static_cast<int>(target.width) ||
      rgb->height() != static_cast<int>(target.height)) {
    rgb = vips::resize_exact(*rgb, static_cast<int>(target.width), static_cast<int>(target.height),
                             kernel);
    if (!rgb.ok()) return rgb;
  }
  return in_srgb_colours(std::move(*rgb));
}

std::uint16_t stored_orientation(const vips::Image& image) {
  const int orientation = vips_image_get_orientation(image.get());
  // Values outside 1 to 8 have no meaning as an EXIF orientation and become 1, which stands for no
  // turn.
  return static_cast<std::uint16_t>(orientation >= 1 && orientation <= 8 ? orientation : 1);
}

}  // namespace

Result<RgbImage> decode_ordinary(const std::string& path, Kind kind, const Request& request) {
  // Random access is needed because turning an image reads its rows out of order.
  Result<Opened> opened = open_reduced(path, kind, request, VIPS_ACCESS_RANDOM);
  if (!opened.ok()) return std::move(opened).take_error();
  Result<vips::Image> decoded = decode_to_memory(opened->image);
  if (!decoded.ok()) return std::move(decoded).take_error();
  // Turning comes before rgb_at because the target is measured on the upright image. With a
  // quarter turn left undone, a 4000x6000 target would be forced onto 6000x4000 pixels and distort
  // them.
  if (request.upright) {
    VipsImage* turned = nullptr;
    decoded = adopt_or_error(vips_autorot(decoded->get(), &turned, nullptr), turned);
    if (!decoded.ok()) return std::move(decoded).take_error();
  }
  Result<vips::Image> rgb = rgb_at(*decoded, opened->target, request.kernel);
  if (!rgb.ok()) return std::move(rgb).take_error();
  Result<RgbImage> pixels = to_rgb_image(*rgb);
  // Pixels kept as stored still say how they are to be shown.
  if (pixels.ok() && !request.upright) pixels->orientation = stored_orientation(*decoded);
  return pixels;
}

// Nothing is copied to memory here: the returned image still reads from the file as its rows are
// requested. Sequential access means they have to be taken from top to bottom, and a damaged file
// may fail only then. The pixels are not turned; their orientation is returned beside them.
Result<Streamed> stream_ordinary(const std::string& path, Kind kind, const SizeRule& target,
                                 VipsKernel kernel) {
  Result<Opened> opened =
      open_reduced(path, kind, Request{target, kernel, false}, VIPS_ACCESS_SEQUENTIAL);
  if (!opened.ok()) return std::move(opened).take_error();
  Result<vips::Image> rgb = rgb_at(opened->image, opened->target, kernel);
  if (!rgb.ok()) return std::move(rgb).take_error();
  const std::uint16_t orientation = stored_orientation(opened->image);
  return Streamed{std::move(*rgb), orientation};
}

Result<RgbImage> decode_raw_pipeline(const std::string& path, const Request& request) {
  if (Status regular = check_regular_file(path); !regular.ok()) {
    return std::move(regular).take_error();
  }
  std::optional<std::string> raw_message;
  if (is_raw_extension(path)) {
    raw_decode::Developed developed = raw_decode::develop(path, request);
    // Only a file the raw decoder reports as unreadable goes on to the ordinary decoders. A
    // success or another kind of failure is final.
    if (developed.image.ok() || !developed.unreadable) return std::move(developed.image);
    raw_message = developed.image.error();
  }
  Result<Kind> kind = kind_from_extension(path);
  // When the extension has no ordinary decoder, the raw decoder's own message is preferred over
  // the one about the extension. If there is one, its result is returned as it is and the raw
  // message is dropped.
  if (!kind.ok()) return make_error(raw_message.value_or(kind.error()));
  return decode_ordinary(path, *kind, Request{request.target, request.kernel, false});
}

}  // namespace nobra::image_decode
