// What the upload tells the studio service about a photo: its stored size, orientation word,
// capture time and camera.
//
// Thread contract: a plain blocking call; any number may run at once.
#pragma once

#include <optional>
#include <string>

#include "base/records.h"
#include "base/result.h"
#include "src/imaging/exif.h"

namespace nobra::upload {

// Decodes the whole image (decoder chosen by the extension; EXIF orientation not applied) and
// reads the capture time and camera from EXIF. Fails with "Failed to open image '{}': {}".
Result<ImageMetadata> read_image_metadata(const std::string& path);

// "{}-{}-{}T{}:{}:{}.000Z" from the first six pieces of DateTimeOriginal split at spaces and
// colons; none with fewer pieces.
std::optional<std::string> capture_time(const std::optional<std::string>& date_time_original);

// Model alone when it already begins with Make, else "Make Model"; " #serial" appended when
// the body's serial number is known; none without Make and Model.
std::optional<std::string> camera_id(const std::optional<std::string>& make,
                                     const std::optional<std::string>& model,
                                     const std::optional<std::string>& serial);

}  // namespace nobra::upload
