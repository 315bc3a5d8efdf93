// Reads the arguments of an add-on operation, with the same wording as the application's own
// commands: "invalid args `{key}` for command `{command}`: {reason}".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/command.h"
#include "src/result.h"

namespace nobra::addons {

Error invalid_arg(const CommandRequest& request, std::string_view key, std::string_view reason);

Result<std::string> string_arg(const CommandRequest& request, std::string_view key);
// Absent and null both read as "not given".
Result<std::optional<std::string>> optional_string_arg(const CommandRequest& request,
                                                       std::string_view key);
Result<std::optional<bool>> optional_bool_arg(const CommandRequest& request, std::string_view key);

}  // namespace nobra::addons
