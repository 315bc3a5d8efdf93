/*
 * Makes reduced JPEG copies of photos, stores them in the upload temp folder and later removes
 * them from it. The plain image functions turn a path into encoded bytes in memory and know
 * nothing of limits or folders. The Derivatives methods wrap them: take a permit from the gate,
 * run the image work under its time limit, word any failure for the command, then write the bytes
 * under a fresh id. The free functions of the same names do this on one shared gate. Camera RAW
 * files and ordinary images take different decoding paths throughout.
 */
#include "src/upload.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "base/command_table.h"
#include "base/log.h"
#include "base/utf8_text.h"
#include "src/files/upload_temp.h"
#include "src/imaging/image_decode.h"
#include "src/imaging/image_metadata.h"
#include "src/imaging/jpeg_encode.h"
#include "src/orientation.h"
#include "src/paths.h"
#include "src/review_copy.h"
#include "src/watermark.h"

namespace nobra::upload {
namespace {

namespace fs = std::filesystem;
using image_sizes::Size;

// Stems are cut to this many bytes so that the longest derivative name (stem, id and
// "_r-locked_thumb.jpg") stays within the 255 bytes a file name may have.
constexpr std::size_t kMaxStemBytes = 200;

Error open_failure(const std::string& path, const std::string& cause) {
  return make_error("Failed to open image '" + path + "': " + cause);
}

Status check_buffer(const RgbImage& image, const std::string& path) {
  // Three bytes per pixel with no padding between rows. Widening the width first makes the whole
  // product std::size_t: 40,000 x 40,000 x 3 is 4,800,000,000, more than 32 bits can hold.
  if (image.pixels.size() != std::size_t{image.width} * image.height * 3) {
    return make_error("Decoded buffer size mismatch for '" + path + "'");
  }
  return {};
}

// Takes the image by value, so callers can move a large pixel buffer in instead of copying it.
Result<EncodedImage> encode_whole(RgbImage image, std::uint8_t quality, const std::string& path) {
  Result<std::vector<std::uint8_t>> jpeg = jpeg_encode::encode(image, quality);
  if (!jpeg.ok()) {
    return make_error("JPEG encode failed for '" + path + "' (" + std::to_string(image.width) +
                      "x" + std::to_string(image.height) + "): " + jpeg.error());
  }
  // An encoder that reports success but yields nothing is treated as a failure, otherwise a
  // zero-byte file would be written as a finished copy.
  if (jpeg->empty()) return make_error("JPEG encode produced empty buffer for '" + path + "'");
  return EncodedImage{std::move(*jpeg), image.width, image.height};
}

// Develops a camera RAW file (ordinary images take review_copy::make instead), lets `finish`
// draw on the image, and encodes it.
Result<EncodedImage> develop_and_encode(const std::string& path,
                                        const image_decode::Request& request, std::uint8_t quality,
                                        const std::function<void(RgbImage&)>& finish) {
  Result<RgbImage> image = image_decode::decode_raw_pipeline(path, request);
  if (!image.ok()) return open_failure(path, image.error());
  if (Status buffer = check_buffer(*image, path); !buffer.ok()) {
    return std::move(buffer).take_error();
  }
  // Orientation 1 is the EXIF value for pixels that are already upright, so the mark can be drawn
  // directly without turning the image twice.
  if (image->orientation == 1) {
    finish(*image);
    return encode_whole(std::move(*image), quality, path);
  }
  // Pixels kept as stored carry their orientation; the mark is drawn on the upright view so it
  // reads straight wherever the copy is shown.
  const std::uint16_t stored = image->orientation;
  RgbImage shown = orientation::upright(*image);
  finish(shown);
  // Turned back before encoding, so the width and height in the result are those of the stored
  // layout, not of the upright view.
  return encode_whole(orientation::as_stored(shown, stored), quality, path);
}

// Renditions come from the ordinary decoders first, chosen by content, turned upright. Files
// with a RAW extension skip that step: most RAW formats are TIFF inside, and the ordinary
// decoder would take their small embedded preview for the photo.
Result<RgbImage> decode_for_renditions(const std::string& path,
                                       const image_decode::Request& request) {
  if (!image_decode::is_raw_extension(path)) {
    std::optional<image_decode::Kind> kind = image_decode::kind_from_content(path);
    // The content has the first word; the file extension is asked only when the content is not
    // recognised.
    if (!kind) {
      if (Result<image_decode::Kind> by_name = image_decode::kind_from_extension(path);
          by_name.ok()) {
        kind = *by_name;
      }
    }
    if (kind) {
      Result<RgbImage> decoded = image_decode::decode_ordinary(path, *kind, request);
      // A failed ordinary decode is not final. Its error is dropped and the RAW pipeline gets a
      // try, so if both fail the caller sees the RAW pipeline's message.
      if (decoded.ok()) return decoded;
    }
  }
  Result<RgbImage> developed = image_decode::decode_raw_pipeline(path, request);
  if (!developed.ok()) return open_failure(path, developed.error());
  return developed;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// How one derivative command words the failures of its image work.
struct CommandTexts {
  // These texts end in a space because the quoted path is appended directly, as in "Compression
  // timed out for '/a/b.jpg'".
  const char* timed_out;
  const char* panicked;
  const char* failed;  // null: the operation's message unchanged
};

// The image work under the gate's time limit, its failures worded for the command.
template <class T>
Result<T> run_image_work(const DerivativeGate& gate, const std::string& path,
                         const CommandTexts& texts, std::function<Result<T>()> work) {
  LimitedRun<T> run = gate.run<T>(std::move(work));
  // An absent result means that the work never returned: it either ran out of time or crashed, and
  // the crash text is used only in the second case.
  if (!run.result) {
    if (run.ending == LimitedRun<T>::Ending::kTimedOut) {
      return make_error(texts.timed_out + quoted(path));
    }
    return make_error(texts.panicked + quoted(path) + ": " + run.crash);
  }
  // Here the work did return, but with an error of its own.
  if (!run.result->ok() && texts.failed) {
    return make_error(texts.failed + quoted(path) + ": " + run.result->error());
  }
  // Carries the value or, for a command without a `failed` text, the operation's own error.
  return std::move(*run.result);
}

// Writes one encoded copy as "{stem}{infix}{uid}.jpg" into the temporary folder.
Result<CompressResult> write_copy(const std::string& file_path, const EncodedImage& image,
                                  const std::string& infix, const char* write_failure) {
  Result<fs::path> folder = upload_temp_dir();
  if (!folder.ok()) return make_error("Failed to create temp dir: " + folder.error());
  // With the infix "_proof_" and an id of u1, "/photos/IMG_1.CR3" becomes "IMG_1_proof_u1.jpg".
  // The id keeps copies of equally named photos from different folders apart.
  const fs::path target = *folder / (file_stem(file_path) + infix + derivative_uid() + ".jpg");
  if (Status written = write_temp_file(target, image.jpeg); !written.ok()) {
    return make_error(write_failure + quoted(target.string()) + ": " + written.error());
  }
  // The size is that of the encoded copy, and the source path goes back as it came, so a caller
  // can match the copy to its photo.
  return CompressResult{utf8::repair(target.string()), image.jpeg.size(), file_path};
}

}  // namespace

std::string file_stem(std::string_view path) {
  const std::optional<std::string> name = paths::last_component(path);
  // A path without a usable last component still needs a file name to build on.
  if (!name) return "img";
  std::string stem = *name;
  const std::size_t dot = name->rfind('.');
  // Only the last extension goes, and a leading dot is not taken for one: "a.tar.gz" gives
  // "a.tar", while ".hidden" stays whole.
  if (*name != ".." && dot != std::string::npos && dot != 0) stem = name->substr(0, dot);
  if (stem.size() > kMaxStemBytes) {
    // Moves the cut back to the start of a character so that none is split. If a three-byte
    // character fills bytes 199 to 201, byte 200 is a continuation byte, the cut moves to 199 and
    // the character is dropped whole.
    std::size_t cut = kMaxStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.resize(cut);
  }
  return utf8::repair(stem);
}

// An absent label means no mark at all; an empty label still asks for one, so the two must not be
// merged.
Result<EncodedImage> compress_image(const std::string& path, std::uint32_t max_width,
                                    std::uint8_t quality, const std::optional<std::string>& label,
                                    bool show_logo) {
  // The target is a rule and not a fixed size, because the photo's full size is known only once
  // the decoder has read it.
  const image_decode::SizeRule target = [max_width](Size size) {
    return image_sizes::fit_width(size, max_width);
  };
  if (!image_decode::is_raw_extension(path)) {
    std::optional<review_copy::Mark> mark;
    // The logo choice travels inside the mark, so show_logo has no effect without a label.
    if (label) mark = review_copy::Mark{*label, show_logo};
    return review_copy::make(path, target, VIPS_KERNEL_LANCZOS3, quality, mark);
  }
  // Capturing by reference is fine here because develop_and_encode calls the lambda before it
  // returns and does not keep it.
  return develop_and_encode(path, {target, VIPS_KERNEL_LANCZOS3, false}, quality,
                            [&](RgbImage& image) {
                              if (label)
                                watermark::apply_preview_watermark(image, *label, show_logo);
                            });
}

// Limits the longer side whichever way the photo is turned, where compress_image limits the width.
// These copies carry no mark on either path.
Result<EncodedImage> compress_image_long_edge(const std::string& path, std::uint32_t long_edge,
                                              std::uint8_t quality) {
  const image_decode::SizeRule target = [long_edge](Size size) {
    return image_sizes::fit_long_edge(size, long_edge);
  };
  if (!image_decode::is_raw_extension(path)) {
    return review_copy::make(path, target, VIPS_KERNEL_LINEAR, quality, std::nullopt);
  }
  // The empty function is needed because develop_and_encode calls its last argument
  // unconditionally.
  return develop_and_encode(path, {target, VIPS_KERNEL_LINEAR, false}, quality, [](RgbImage&) {});
}

// Works as a chain: each rendition is resized from the one before it, not from the photo. The
// order of kRenditionSpecs therefore matters, as an entry can have no more detail than its
// predecessor. The list must not be empty, since its first entry sets the decoding size.
Result<std::vector<EncodedRendition>> build_renditions(const std::string& path) {
  // The decode already brings the photo to the first rendition's size (the same arithmetic
  // on the same full size), so no full-size image is resampled afterwards.
  const std::uint32_t first_edge = kRenditionSpecs.front().long_edge;
  const image_decode::Request request{
      [first_edge](Size size) { return image_sizes::fit_long_edge(size, first_edge); },
      VIPS_KERNEL_LINEAR, true};
  Result<RgbImage> current = decode_for_renditions(path, request);
  if (!current.ok()) return std::move(current).take_error();
  // Checked once before the loop, so resizing and encoding start from a buffer that matches its
  // stated dimensions.
  if (Status buffer = check_buffer(*current, path); !buffer.ok()) {
    return std::move(buffer).take_error();
  }
  std::vector<EncodedRendition> renditions;
  for (const RenditionSpec& spec : kRenditionSpecs) {
    const std::string name(spec.name);
    // Computed from the current image, which after the first turn is the previous rendition.
    const Size size = image_sizes::fit_long_edge({current->width, current->height}, spec.long_edge);
    Result<RgbImage> next = image_decode::resize(*current, size, VIPS_KERNEL_LINEAR);
    // A failed resize is carried over into `jpeg`, so both kinds of failure end in the one message
    // below, which names the rendition.
    Result<std::vector<std::uint8_t>> jpeg =
        next.ok() ? jpeg_encode::encode(*next, spec.quality)
                  : Result<std::vector<std::uint8_t>>(std::move(next).take_error());
    // Turned into an error so that an empty rendition takes the same exit as a failed one.
    if (jpeg.ok() && jpeg->empty()) jpeg = make_error("the encoder produced no bytes");
    if (!jpeg.ok()) {
      return make_error("JPEG encode failed for '" + path + "' rendition " + name + ": " +
                        jpeg.error());
    }
    // Appended in the order of kRenditionSpecs, which the written files and the returned list
    // keep.
    renditions.push_back({name, std::move(*jpeg)});
    // `next` was only moved from when it failed, and a failure has returned above.
    current = std::move(next);  // NOLINT(bugprone-use-after-move)
  }
  return renditions;
}

Result<CompressResult> Derivatives::compress_to_temp(const std::string& file_path,
                                                     std::uint32_t max_width, std::uint8_t quality,
                                                     const std::optional<std::string>& studio_name,
                                                     std::optional<bool> watermark,
                                                     std::optional<bool> show_logo) {
  // A caller that leaves these out gets a marked copy without the logo.
  const bool marked = watermark.value_or(true);
  const bool logo = show_logo.value_or(false);
  log("compress_to_temp", "file_path=", file_path, ", max_width=", max_width,
      ", quality=", unsigned{quality}, ", watermark=", marked ? "true" : "false",
      ", show_logo=", logo ? "true" : "false");
  // Must be a named local: a temporary would give the permit up at once. It is held to the end of
  // the method, so it covers writing the file as well as the image work.
  const FairSemaphore::Permit permit = gate_.admit();
  // With marking on, a missing studio name becomes an empty label rather than no label, because
  // compress_image reads an absent label as "no mark".
  const std::optional<std::string> label =
      marked ? std::optional<std::string>(studio_name.value_or("")) : std::nullopt;
  // The lambda copies the path and the label, so the work does not depend on the caller's strings
  // even if it is still running when the time limit ends the wait.
  Result<EncodedImage> image = run_image_work<EncodedImage>(
      gate_, file_path,
      {"Compression timed out for ", "Compression task panicked for ", "Compression failed for "},
      [=] { return compress_image(file_path, max_width, quality, label, logo); });
  // The message is already worded for this command by run_image_work and goes up unchanged.
  if (!image.ok()) return std::move(image).take_error();
  log("compress_to_temp", "Compressed '", file_path, "' to ", image->width, "x", image->height,
      ", ", image->jpeg.size(), " bytes");
  // The infix is a bare underscore, so "IMG_1.jpg" with an id of u1 gives "IMG_1_u1.jpg".
  return write_copy(file_path, *image, "_", "Failed to write temp file ");
}

// Same steps as compress_to_temp, but size and quality are fixed constants and the caller has no
// say over them.
Result<CompressResult> Derivatives::compress_proof_to_temp(const std::string& file_path) {
  log("compress_proof_to_temp", "file_path=", file_path);
  const FairSemaphore::Permit permit = gate_.admit();
  Result<EncodedImage> image = run_image_work<EncodedImage>(
      gate_, file_path,
      {"Proof compression timed out for ", "Proof compression task panicked for ",
       "Proof compression failed for "},
      [=] { return compress_image_long_edge(file_path, kProofLongEdge, kProofQuality); });
  if (!image.ok()) return std::move(image).take_error();
  log("compress_proof_to_temp", "'", file_path, "' \u2192 ", image->width, "x", image->height, ", ",
      image->jpeg.size(), " bytes");
  return write_copy(file_path, *image, "_proof_", "Failed to write proof temp ");
}

Result<std::vector<RenditionTemp>> Derivatives::make_renditions_to_temp(
    const std::string& file_path) {
  const FairSemaphore::Permit permit = gate_.admit();
  // The null text lets the messages of build_renditions through as they are; they name the path
  // already, and the rendition where one failed.
  Result<std::vector<EncodedRendition>> renditions = run_image_work<std::vector<EncodedRendition>>(
      gate_, file_path,
      {"Rendition generation timed out for ", "Rendition task panicked for ", nullptr},
      [=] { return build_renditions(file_path); });
  if (!renditions.ok()) return std::move(renditions).take_error();
  // Asked for only after the image work has succeeded, so a photo that cannot be decoded does not
  // touch the folder here.
  Result<fs::path> folder = upload_temp_dir();
  if (!folder.ok()) return make_error("Failed to create temp dir: " + folder.error());
  // One id serves the whole set, so its files share a prefix: a rendition named locked_thumb of
  // "IMG_1.jpg" with an id of u1 becomes "IMG_1_u1_r-locked_thumb.jpg".
  const std::string prefix = file_stem(file_path) + "_" + derivative_uid() + "_r-";
  std::vector<RenditionTemp> written;
  for (const EncodedRendition& rendition : *renditions) {
    const fs::path target = *folder / (prefix + rendition.name + ".jpg");
    // The first write that fails ends the call, so the caller gets either the full list or an
    // error, never a shorter list.
    if (Status status = write_temp_file(target, rendition.jpeg); !status.ok()) {
      return make_error("Failed to write rendition temp '" + target.string() +
                        "': " + status.error());
    }
    written.push_back({rendition.name, utf8::repair(target.string()), rendition.jpeg.size()});
  }
  return written;
}

// The Derivatives object lives for this one call, but the gate is the shared one, so the limits
// count across all three commands together.
Result<CompressResult> compress_to_temp(const std::string& file_path, std::uint32_t max_width,
                                        std::uint8_t quality,
                                        const std::optional<std::string>& studio_name,
                                        std::optional<bool> watermark,
                                        std::optional<bool> show_logo) {
  return Derivatives(DerivativeGate::shared())
      .compress_to_temp(file_path, max_width, quality, studio_name, watermark, show_logo);
}

Result<CompressResult> compress_proof_to_temp(const std::string& file_path) {
  return Derivatives(DerivativeGate::shared()).compress_proof_to_temp(file_path);
}

Result<std::vector<RenditionTemp>> make_renditions_to_temp(const std::string& file_path) {
  return Derivatives(DerivativeGate::shared()).make_renditions_to_temp(file_path);
}

Status cleanup_temp_files(const std::vector<std::string>& paths) {
  std::error_code error;
  // Both sides are made canonical before they are compared, so symbolic links and ".." are
  // resolved first: "/tmp/nobra_uploads/../x" is judged as "/tmp/x".
  const fs::path folder = fs::canonical(upload_temp_dir_location(), error);
  if (error) return {};  // no folder, nothing of ours to remove
  for (const std::string& path : paths) {
    const fs::path resolved = fs::canonical(path, error);
    // A path that cannot be resolved, such as a file already removed, is skipped and the rest of
    // the list still gets its turn.
    if (error) continue;
    // Inside means below the folder component by component, never the folder itself, so
    // "/tmp/nobra_uploads-other/x" or the folder's own path never match.
    auto [folder_end, resolved_at] =
        std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end());
    // The first test drops paths that part from the folder's components, the second drops the
    // folder itself. For "/tmp/nobra_uploads/a.jpg" the folder is used up and "a.jpg" is left
    // over, so it goes on.
    if (folder_end != folder.end() || resolved_at == resolved.end()) continue;
    struct stat info {};
    // Only regular files are removed; subfolders and special files stay.
    if (::lstat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    ::unlink(resolved.c_str());
  }
  // Cleaning up is best effort: skipped paths and failed removals do not turn into an error.
  return {};
}

// Keys are listed in the order of each function's parameters, because binding goes by position.
void register_commands(commands::CommandTable& t) {
  using namespace commands::registering;
  t.add("cleanup_temp_files", Runs::kTask, bind_args(cleanup_temp_files, required<Texts>("paths")));
  // The command's name differs from the function's, and callers use the one given here.
  t.add("read_image_metadata_cmd", Runs::kTask,
        bind_args(read_image_metadata, required<Text>("filePath")));
  t.add("make_renditions_to_temp", Runs::kTask,
        bind_args(make_renditions_to_temp, required<Text>("filePath")));
  t.add("compress_proof_to_temp", Runs::kTask,
        bind_args(compress_proof_to_temp, required<Text>("filePath")));
  // The three optional arguments may be absent; their defaults are chosen in
  // Derivatives::compress_to_temp, not here.
  t.add("compress_to_temp", Runs::kTask,
        bind_args(compress_to_temp, required<Text>("filePath"), required<std::uint32_t>("maxWidth"),
                  required<std::uint8_t>("quality"), optional<Text>("studioName"),
                  optional<bool>("watermark"), optional<bool>("showLogo")));
}

}  // namespace nobra::upload
