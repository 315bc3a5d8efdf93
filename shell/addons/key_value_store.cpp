/*
 * Keeps each store's JSON object in memory and writes the whole of it to disk when save() is
 * called and something has changed. Changes bump a generation counter, and save() records the
 * generation it wrote, so comparing the two tells whether the file is behind. StoreRegistry checks
 * a file name, then hands out one shared store per name, so callers using the same registry see
 * the same values. Two locks are taken in a fixed order in save(): the write lock first, then the
 * lock on the values.
 */
#include "shell/addons/key_value_store.h"

#include <cstdio>
#include <ctime>

#include "base/log.h"
#include "shell/addons/atomic_file.h"

namespace nobra::addons {

namespace {

// "nobra-data.json.corrupt-20250101-120000"
std::filesystem::path aside_name(const std::filesystem::path& path) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path aside = path;
  aside += std::string(".corrupt-") + stamp;
  // A second file set aside within the same second gets "-2", the next "-3". The name is rebuilt
  // from the path each time so that suffixes do not pile up.
  for (int n = 2; std::filesystem::exists(aside); ++n) {
    aside = path;
    aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
  }
  return aside;
}

// The reason only: a parser's message would quote the file's content.
std::string unreadable_reason(const std::string& text, Json& parsed) {
  // With exceptions off, a syntax error gives a discarded value instead of throwing, so that case
  // is tested first. An empty reason means that parsed holds a usable object.
  parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return "not valid JSON";
  if (!parsed.is_object()) return "not a JSON object";
  return {};
}

}  // namespace

Result<std::shared_ptr<KeyValueStore>> KeyValueStore::open(std::filesystem::path path,
                                                           Json defaults) {
  auto text = read_file(path);
  // The result has two layers: a failed read is an error, while a missing file is a success
  // without text and leaves the defaults in place.
  if (!text) return std::move(text).take_error();
  Json values = defaults.is_object() ? std::move(defaults) : Json::object();
  if (text->has_value()) {
    Json parsed;
    if (std::string reason = unreadable_reason(**text, parsed); reason.empty()) {
      // The file's object replaces the defaults as a whole; the two are not merged, so a default
      // key absent from the file stays absent.
      values = std::move(parsed);
    } else {
      std::filesystem::path aside = aside_name(path);
      std::error_code error;
      std::filesystem::rename(path, aside, error);
      log("store", path.filename().string(), " is ", reason, "; ",
          error ? "it could not be moved aside" : "moved it aside to " + aside.filename().string(),
          " and starting empty");
    }
  }
  return std::shared_ptr<KeyValueStore>(new KeyValueStore(std::move(path), std::move(values)));
}

Json KeyValueStore::get(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  // The value is returned as a copy, because a reference into values_ could be changed by another
  // thread once the lock is released.
  return it == values_.end() ? Json(nullptr) : *it;
}

void KeyValueStore::set(const std::string& key, Json value) {
  std::lock_guard lock(mutex_);
  values_[key] = std::move(value);
  ++generation_;
}

bool KeyValueStore::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  // Removing an absent key leaves the generation alone, so it does not cause a file write.
  if (values_.erase(key) == 0) return false;
  ++generation_;
  return true;
}

Json KeyValueStore::entries() const {
  std::lock_guard lock(mutex_);
  Json out = Json::array();
  for (const auto& [key, value] : values_.items()) out.push_back(Json::array({key, value}));
  return out;
}

Json KeyValueStore::keys() const {
  std::lock_guard lock(mutex_);
  Json out = Json::array();
  for (const auto& [key, _] : values_.items()) out.push_back(key);
  return out;
}

bool KeyValueStore::has_unsaved_changes() const {
  std::lock_guard lock(mutex_);
  return generation_ != saved_generation_;
}

Status KeyValueStore::save() {
  std::lock_guard write_lock(write_mutex_);
  std::string text;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (generation_ == saved_generation_) return {};
    // The text and its generation are taken under one lock, so they match. Invalid UTF-8 in a
    // string is replaced rather than making dump() throw.
    text = values_.dump(-1, ' ', false, Json::error_handler_t::replace);
    generation = generation_;
  }
  if (Status dir = ensure_private_dir(path_.parent_path()); !dir) return dir;
  if (Status written = write_file_atomically(path_, text); !written) return written;
  std::lock_guard lock(mutex_);
  // Records the generation that was written, not the current one. If generation 5 is written while
  // a set() makes it 6, the store still counts as unsaved. A failed write returns earlier, so the
  // next save tries again.
  saved_generation_ = generation;
  return {};
}

Result<std::shared_ptr<KeyValueStore>> StoreRegistry::open(const std::string& file) {
  // The explicit length 3 keeps the NUL character in the search set; without it the string would
  // end at the backslash.
  if (file.empty() || file == "." || file == ".." ||
      file.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
    return make_error("invalid store file name: " + file);
  }
  if (reserved_.contains(file)) return make_error("the store may not open " + file);
  // Held while the file is read, so two threads asking for the same new name cannot each create a
  // store. A failed open is not remembered, and the next call tries again.
  std::lock_guard lock(mutex_);
  if (auto it = stores_.find(file); it != stores_.end()) return it->second;
  auto opened = KeyValueStore::open(folder_ / file);
  if (opened) stores_[file] = *opened;
  return opened;
}

std::vector<std::shared_ptr<KeyValueStore>> StoreRegistry::open_stores() const {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<KeyValueStore>> out;
  for (const auto& [_, store] : stores_) out.push_back(store);
  return out;
}

}  // namespace nobra::addons
