// Per-user folders of the application, following XDG and named by the application identifier.
#pragma once

#include <filesystem>
#include <string_view>

namespace nobra::folders {

std::filesystem::path data_dir(std::string_view identifier);
std::filesystem::path config_dir(std::string_view identifier);
std::filesystem::path cache_dir(std::string_view identifier);

}  // namespace nobra::folders
