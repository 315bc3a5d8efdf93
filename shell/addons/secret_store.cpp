#include "shell/addons/secret_store.h"

#include <libsecret/secret.h>

#include <cstdio>

#include "base/log.h"
#include "shell/addons/atomic_file.h"

namespace nobra::addons {

namespace {

const SecretSchema* schema() {
  static const SecretSchema kSchema = {
      "com.nobra.desktop.Secret",
      SECRET_SCHEMA_NONE,
      {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &kSchema;
}

Error keyring_error(GError* error) {
  std::string message = "The system keyring failed: ";
  message += error ? error->message : "unknown error";
  g_clear_error(&error);
  return make_error(message);
}

// A Secret Service answers and its default collection is open, so storing asks no questions.
bool secret_service_usable() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (!service) {
    g_clear_error(&error);
    return false;
  }
  SecretCollection* collection = secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  g_clear_error(&error);
  bool usable = collection && !secret_collection_get_locked(collection);
  if (collection) g_object_unref(collection);
  g_object_unref(service);
  return usable;
}

}  // namespace

SecretStore::Backend SecretStore::backend() {
  if (!backend_) {
    backend_ = secret_service_usable() ? Backend::kSecretService : Backend::kFile;
    if (*backend_ == Backend::kFile) {
      log("secrets", "no Secret Service answered; keeping secrets in the owner-only file ",
          fallback_file_.string());
    }
  }
  return *backend_;
}

Result<std::optional<std::string>> SecretStore::get(const std::string& key) {
  if (backend() == Backend::kFile) {
    auto secrets = read_fallback();
    if (!secrets) return std::move(secrets).take_error();
    auto it = secrets->find(key);
    if (it == secrets->end() || !it->is_string()) return std::optional<std::string>();
    return std::optional<std::string>(it->get<std::string>());
  }
  GError* error = nullptr;
  gchar* value =
      secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
  if (error) return keyring_error(error);
  if (!value) return std::optional<std::string>();
  std::optional<std::string> found(value);
  secret_password_free(value);
  return found;
}

Status SecretStore::set(const std::string& key, const std::string& value) {
  if (backend() == Backend::kFile) {
    auto secrets = read_fallback();
    if (!secrets) return std::move(secrets).take_error();
    (*secrets)[key] = value;
    return write_fallback(*secrets);
  }
  GError* error = nullptr;
  std::string label = "Nobra: " + key;
  if (!secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                  nullptr, &error, "key", key.c_str(), nullptr)) {
    return keyring_error(error);
  }
  return {};
}

Status SecretStore::remove(const std::string& key) {
  if (backend() == Backend::kFile) {
    auto secrets = read_fallback();
    if (!secrets) return std::move(secrets).take_error();
    if (secrets->erase(key) == 0) return {};
    return write_fallback(*secrets);
  }
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
  if (error) return keyring_error(error);
  return {};
}

Result<Json> SecretStore::read_fallback() const {
  auto text = read_file(fallback_file_);
  if (!text) return std::move(text).take_error();
  if (!text->has_value()) return Json::object();
  Json secrets = Json::parse(**text, nullptr, /*allow_exceptions=*/false);
  // Unreadable secrets are as good as none: the user signs in again.
  if (!secrets.is_object()) return Json::object();
  return secrets;
}

Status SecretStore::write_fallback(const Json& secrets) const {
  if (Status dir = ensure_private_dir(fallback_file_.parent_path()); !dir) return dir;
  return write_file_atomically(fallback_file_, secrets.dump());
}

}  // namespace nobra::addons
