/*
 * Appends the identifier to GLib's per-user data, config and cache directories; the paths are just
 * composed, so no folder is created or checked for existence.
 */
#include "shell/folders.h"

#include <glib.h>

namespace nobra::folders {

std::filesystem::path data_dir(std::string_view identifier) {
  return std::filesystem::path(g_get_user_data_dir()) / identifier;
}

std::filesystem::path config_dir(std::string_view identifier) {
  return std::filesystem::path(g_get_user_config_dir()) / identifier;
}

std::filesystem::path cache_dir(std::string_view identifier) {
  return std::filesystem::path(g_get_user_cache_dir()) / identifier;
}

}  // namespace nobra::folders
