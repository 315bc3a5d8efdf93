// The file extensions Nobra takes as photos and videos, lower case and without the dot. One list,
// config/media_kinds.json, feeds these tables and the page's, so a drop, the file panel, the
// collector and the decoder agree.
#pragma once

#include <span>
#include <string_view>

namespace nobra::media_kinds {

// Camera RAW files, decoded through LibRaw.
std::span<const std::string_view> raw_extensions();

// Every photo (RAW included) and video extension a collection of upload paths keeps.
std::span<const std::string_view> accepted_extensions();

}  // namespace nobra::media_kinds
