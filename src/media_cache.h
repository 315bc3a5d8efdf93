// Audio and video from http(s) addresses kept in the per-user cache folder
// "gallery_music_preview", and MP3 audio made from them for music previews.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/app_handle.h"
#include "base/result.h"

namespace nobra::album_cache {

// The address without surrounding white space, when it is http or https.
Result<std::string> validate_remote_media_url(std::string_view url);

// The cached file's extension: "webm", "mp3", "mp4", "m4a", "ogg", "wav" or "aac" when the
// address's last path segment ends so (any letter case), otherwise "mp4".
std::string extension_for_remote_media(std::string_view url);

Result<std::filesystem::path> gallery_music_preview_dir(const AppHandle& app);

// The cached file for a validated address, downloaded when missing or empty.
Result<std::filesystem::path> download_remote_media(AppHandle& app, const std::string& url);

// A playable audio file for a cached file: the file itself when it already is audio, else an
// MP3 beside it made by ffmpeg (made once; a failed conversion leaves nothing).
Result<std::filesystem::path> extract_audio_file(const std::filesystem::path& source);

// Absolute path of the cached media file.
Result<std::string> cache_remote_media(AppHandle& app, const std::string& url);

// Absolute path of a playable audio file for the address.
Result<std::string> extract_gallery_music_audio(AppHandle& app, const std::string& url);

}  // namespace nobra::album_cache
