// Secrets (session tokens) by key: kept by the system's Secret Service, or, while none answers
// or its keyring is locked, in an owner-only file (with a diagnostic when that starts). Once the
// keyring is usable again, what the file holds moves into it (a key removed meanwhile is removed
// there too) and the file is deleted. Values are never printed.
//
// Thread contract: one thread at a time (the secrets add-on calls it from its worker). The
// Secret Service calls block.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/json.h"
#include "base/result.h"

namespace nobra::addons {

// The fallback file's name in the application's data folder; no other add-on may open it.
inline constexpr char kSecretsFileName[] = "secrets.json";

class SecretStore {
 public:
  enum class Backend { kSecretService, kFile };

  // `fallback_file` is used only while no Secret Service is usable.
  explicit SecretStore(std::filesystem::path fallback_file)
      : fallback_file_(std::move(fallback_file)) {}

  Result<std::optional<std::string>> get(const std::string& key);
  Status set(const std::string& key, const std::string& value);
  Status remove(const std::string& key);

  // Asked afresh on each use: the keyring may be unlocked, started or stopped meanwhile.
  Backend backend();

 private:
  Result<Json> read_fallback() const;
  Status write_fallback(const Json& secrets) const;
  // Moves the file's secrets into the keyring, then deletes the file.
  Status move_fallback_into_keyring();

  std::filesystem::path fallback_file_;
  bool reported_fallback_ = false;
};

}  // namespace nobra::addons
