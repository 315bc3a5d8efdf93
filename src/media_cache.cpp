#include "src/media_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "base/utf8_text.h"
#include "src/album_cache.h"
#include "src/files/file_io.h"
#include "src/files/os_error.h"
#include "src/http/http_get.h"
#include "src/paths.h"
#include "src/process/ffmpeg.h"

namespace nobra::album_cache {
namespace {

constexpr std::array<std::string_view, 7> kMediaExtensions = {"webm", "mp3", "mp4", "m4a",
                                                              "ogg",  "wav", "aac"};
constexpr std::array<std::string_view, 5> kAudioExtensions = {"mp3", "m4a", "aac", "wav", "ogg"};
// Long tracks take a while to encode; a stuck converter must not hold a worker for ever.
constexpr std::chrono::seconds kConvertLimit{600};
constexpr std::string_view kNoAudio = "This track has no playable audio";

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

template <std::size_t N>
bool is_one_of(const std::string& text, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// A regular file (links followed) holding at least one byte.
bool non_empty_file(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// The extension of the last component of a "/"-separated path; a name that starts with its only
// dot has none.
std::string_view last_component_extension(std::string_view path, std::string& name) {
  name = paths::last_component(path).value_or("");
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  return std::string_view(name).substr(dot + 1);
}

// Converts into a temporary file beside the output and renames it into place, so a cut or
// failed conversion never leaves an output that later calls would take as done. The temporary
// file is held open throughout: that is how the next start tells a killed conversion's file
// from one still being written by another running instance.
Result<std::filesystem::path> convert_to_mp3(const std::filesystem::path& source,
                                             const std::filesystem::path& output) {
  auto temp = file_io::create_unique_sibling(output);
  if (!temp) return make_error("Could not convert audio: " + temp.error());
  auto converted =
      ffmpeg::run({}, source, {"-vn", "-map", "0:a:0", "-c:a", "libmp3lame", "-f", "mp3"},
                  temp->path, kConvertLimit);
  Result<std::filesystem::path> outcome = output;
  if (!converted) {
    outcome = make_error("Could not convert audio: " + converted.error());
  } else if (!converted->succeeded() || !non_empty_file(temp->path)) {
    outcome = make_error(std::string(kNoAudio));
  } else if (::fsync(temp->file.get()) != 0) {
    // The converter wrote through its own descriptor; syncing ours flushes the same file.
    outcome = make_error("Could not convert audio: " + os_error_text(errno));
  } else if (::rename(temp->path.c_str(), output.c_str()) != 0) {
    outcome = make_error("Could not convert audio: " + os_error_text(errno));
  }
  if (!outcome) ::unlink(temp->path.c_str());
  return outcome;
}

}  // namespace

Result<std::string> validate_remote_media_url(std::string_view url) {
  const std::string repaired = utf8::repair(url);
  const std::string_view trimmed = utf8::trim(repaired);
  if (trimmed.empty()) return make_error("URL is required");
  if (!trimmed.starts_with("http://") && !trimmed.starts_with("https://")) {
    return make_error("Preview URL must be http or https");
  }
  return std::string(trimmed);
}

std::string extension_for_remote_media(std::string_view url) {
  url = url.substr(0, url.find('#'));
  url = url.substr(0, url.find('?'));
  std::string name;
  const std::string extension = ascii_lower(last_component_extension(url, name));
  return is_one_of(extension, kMediaExtensions) ? extension : "mp4";
}

Result<std::filesystem::path> gallery_music_preview_dir(const AppHandle& app) {
  return cache_subfolder(app, "gallery_music_preview");
}

Result<std::filesystem::path> download_remote_media(AppHandle& app, const std::string& url) {
  auto folder = gallery_music_preview_dir(app);
  if (!folder) return std::move(folder).take_error();
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error)
    return make_error("Failed to create music preview cache: " + os_error_text(error.value()));

  const auto path = *folder / (cache_hash_hex(url) + "." + extension_for_remote_media(url));
  if (non_empty_file(path)) return path;
  http_get::Client client(cache_client_options());
  if (auto downloaded = download_to_path(client, url, path); !downloaded) {
    return std::move(downloaded).take_error();
  }
  return path;
}

Result<std::filesystem::path> extract_audio_file(const std::filesystem::path& source) {
  const std::string extension =
      source.has_extension() ? ascii_lower(source.extension().string().substr(1)) : std::string();
  if (utf8::is_valid(extension) && is_one_of(extension, kAudioExtensions)) return source;
  auto output = source;
  output.replace_extension("mp3");
  if (non_empty_file(output)) return output;
  return convert_to_mp3(source, output);
}

Result<std::string> cache_remote_media(AppHandle& app, const std::string& url) {
  auto valid = validate_remote_media_url(url);
  if (!valid) return std::move(valid).take_error();
  auto path = download_remote_media(app, *valid);
  if (!path) return std::move(path).take_error();
  return utf8::repair(path->native());
}

Result<std::string> extract_gallery_music_audio(AppHandle& app, const std::string& url) {
  auto valid = validate_remote_media_url(url);
  if (!valid) return std::move(valid).take_error();
  auto source = download_remote_media(app, *valid);
  if (!source) return std::move(source).take_error();
  auto audio = extract_audio_file(*source);
  if (!audio) return std::move(audio).take_error();
  return utf8::repair(audio->native());
}

}  // namespace nobra::album_cache
