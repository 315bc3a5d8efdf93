// The folder that holds upload derivatives and video posters until the page removes them.
#pragma once

#include <filesystem>

#include "src/result.h"

namespace nobra::upload {

// The temporary folder for derivatives, created on first use.
Result<std::filesystem::path> upload_temp_dir();

}  // namespace nobra::upload
