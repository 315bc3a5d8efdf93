// The persistent key-value store: JSON values under string keys, one file per store in the
// per-user data folder, keys in insertion order. Each file has one in-memory store for the whole
// process, so every window sees the others' writes at once.
//
// Thread contract: every member may be called from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/result.h"

namespace nobra::addons {

class KeyValueStore {
 public:
  // Reads the file, or starts from the defaults when there is none. A file that is not a JSON
  // object is moved aside (one line on standard error, never its content) and the store starts
  // from the defaults. Fails only when the file exists but cannot be read.
  static Result<std::shared_ptr<KeyValueStore>> open(std::filesystem::path path,
                                                     Json defaults = Json::object());

  // The value, or null when the key is absent.
  Json get(const std::string& key) const;
  void set(const std::string& key, Json value);
  // Whether the key was there.
  bool remove(const std::string& key);
  // [[key, value], …] and [key, …], in insertion order.
  Json entries() const;
  Json keys() const;

  // Writes the store when it changed since the last save: atomically, owner-only (0600), in an
  // owner-only folder (0700).
  Status save();
  bool has_unsaved_changes() const;
  const std::filesystem::path& path() const { return path_; }

 private:
  KeyValueStore(std::filesystem::path path, Json values)
      : path_(std::move(path)), values_(std::move(values)) {}

  const std::filesystem::path path_;
  mutable std::mutex mutex_;
  Json values_;                         // guarded by mutex_
  std::uint64_t generation_ = 0;        // guarded by mutex_: bumped by every change
  std::uint64_t saved_generation_ = 0;  // guarded by mutex_
  std::mutex write_mutex_;              // one file write at a time
};

// The stores of one folder, by file name.
class StoreRegistry {
 public:
  // `reserved` names files of the folder that belong to others and are never opened as stores.
  explicit StoreRegistry(std::filesystem::path folder, std::set<std::string> reserved = {})
      : folder_(std::move(folder)), reserved_(std::move(reserved)) {}

  // The one store of this file, opened on first use. The name is a plain file name.
  Result<std::shared_ptr<KeyValueStore>> open(const std::string& file);
  std::vector<std::shared_ptr<KeyValueStore>> open_stores() const;

 private:
  const std::filesystem::path folder_;
  const std::set<std::string> reserved_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<KeyValueStore>> stores_;  // guarded by mutex_
};

}  // namespace nobra::addons
