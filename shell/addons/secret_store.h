// Secrets (session tokens) by key: kept by the system's Secret Service, or, where none answers,
// in an owner-only file (with a one-time diagnostic). Values are never printed.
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

class SecretStore {
 public:
  enum class Backend { kSecretService, kFile };

  // `fallback_file` is used only when no Secret Service answers.
  explicit SecretStore(std::filesystem::path fallback_file)
      : fallback_file_(std::move(fallback_file)) {}

  Result<std::optional<std::string>> get(const std::string& key);
  Status set(const std::string& key, const std::string& value);
  Status remove(const std::string& key);

  // Decided on first use, for the life of the store.
  Backend backend();

 private:
  Result<Json> read_fallback() const;
  Status write_fallback(const Json& secrets) const;

  std::filesystem::path fallback_file_;
  std::optional<Backend> backend_;
};

}  // namespace nobra::addons
