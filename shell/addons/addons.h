// The shell's add-ons, in the order start-up registers them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "shell/addon.h"

namespace nobra::addons {

std::unique_ptr<Addon> store();
std::unique_ptr<Addon> secrets();
std::unique_ptr<Addon> deep_link();
std::unique_ptr<Addon> opener();
std::unique_ptr<Addon> dialog();
std::unique_ptr<Addon> clipboard();
std::unique_ptr<Addon> notification();
std::unique_ptr<Addon> window_state();
std::unique_ptr<Addon> updater();
std::unique_ptr<Addon> process();

// The private folder where uploaded bytes are spooled before a command claims them.
using SpoolFolder = std::function<Result<std::filesystem::path>()>;
std::unique_ptr<Addon> bytes(SpoolFolder spool_folder);
std::unique_ptr<Addon> media();

}  // namespace nobra::addons
