// What the dialog add-on reads from the page: the open panel's options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/result.h"

namespace nobra::addons {

struct FileFilter {
  std::string name;
  std::vector<std::string> patterns;  // glob patterns, one per extension
};

struct OpenPanelOptions {
  bool multiple = false;
  bool directory = false;
  std::optional<std::string> title;
  std::vector<FileFilter> filters;
};

// Reads {multiple, directory, title, filters: [{name, extensions}]}; other keys are ignored.
Result<OpenPanelOptions> read_open_options(const Json& options);

// A glob that matches the extension in any letter case: "jpg" gives "*.[jJ][pP][gG]". A leading
// "." or "*." is dropped; "*" matches every file.
std::string extension_pattern(std::string_view extension);

}  // namespace nobra::addons
