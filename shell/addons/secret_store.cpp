/*
 * Stores secrets in the system keyring through libsecret, or in a JSON file while no usable
 * keyring answers. Each get, set and remove asks backend() anew, so the store can switch between
 * the two while the program runs. When the keyring is usable, the file's entries are first
 * replayed into it and the file is deleted, and only then does the requested operation run. In the
 * file, a string is a secret to store and a null is a removal still to be carried out.
 */
#include "shell/addons/secret_store.h"

#include <libsecret/secret.h>

#include <cstdio>

#include "base/log.h"
#include "shell/addons/atomic_file.h"

namespace nobra::addons {

namespace {

const SecretSchema* schema() {
  // Static because libsecret receives a pointer to it. The schema name and the "key" attribute are
  // part of how items are found, so changing either would leave stored secrets unreachable. The
  // null entry ends the attribute list.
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

// Takes ownership of the error and frees it, after copying its message. A null error is accepted
// and gives a general text.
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
  // A failed lookup and a missing default collection both leave collection null, so the error's
  // details are not needed.
  g_clear_error(&error);
  bool usable = collection && !secret_collection_get_locked(collection);
  if (collection) g_object_unref(collection);
  g_object_unref(service);
  // The next look starts from a fresh connection, which finds a service that starts later.
  if (!usable) secret_service_disconnect();
  return usable;
}

// libsecret keeps one connection, and its secret-transfer session, for the whole process; a
// keyring daemon that restarted meanwhile no longer knows that session. One fresh connection is
// tried before giving up.
template <class Operation>
auto on_keyring(Operation operation) {
  auto outcome = operation();
  // A key that is not in the keyring is a success with an empty optional, so it is not tried
  // again. The operation may run twice and therefore has to be repeatable.
  if (!outcome) {
    secret_service_disconnect();
    outcome = operation();
  }
  return outcome;
}

Result<std::optional<std::string>> keyring_lookup_once(const std::string& key) {
  GError* error = nullptr;
  gchar* value =
      secret_password_lookup_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
  // A null value alone is ambiguous: it means a failure when error is set, and otherwise that no
  // such secret exists.
  if (error) return keyring_error(error);
  if (!value) return std::optional<std::string>();
  std::optional<std::string> found(value);
  secret_password_free(value);
  return found;
}

Status keyring_store_once(const std::string& key, const std::string& value) {
  GError* error = nullptr;
  std::string label = "Nobra: " + key;
  // The label is what keyring tools display; lookups go by the "key" attribute. The attribute list
  // is variadic and must end with a null pointer. Storing under the same attributes replaces the
  // earlier item.
  if (!secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                  nullptr, &error, "key", key.c_str(), nullptr)) {
    return keyring_error(error);
  }
  return {};
}

Status keyring_clear_once(const std::string& key) {
  GError* error = nullptr;
  // The return value is also false when nothing matched, so only error decides. Removing an absent
  // key thus succeeds.
  secret_password_clear_sync(schema(), nullptr, &error, "key", key.c_str(), nullptr);
  if (error) return keyring_error(error);
  return {};
}

Result<std::optional<std::string>> keyring_lookup(const std::string& key) {
  return on_keyring([&] { return keyring_lookup_once(key); });
}

Status keyring_store(const std::string& key, const std::string& value) {
  return on_keyring([&] { return keyring_store_once(key, value); });
}

Status keyring_clear(const std::string& key) {
  return on_keyring([&] { return keyring_clear_once(key); });
}

}  // namespace

SecretStore::Backend SecretStore::backend() {
  if (secret_service_usable()) {
    // Resetting the flag gives one log line per outage: repeated calls during an outage stay
    // silent, and a later outage is reported again.
    reported_fallback_ = false;
    return Backend::kSecretService;
  }
  if (!reported_fallback_) {
    reported_fallback_ = true;
    log("secrets", "no usable Secret Service; keeping secrets in the owner-only file ",
        fallback_file_.string(), " until one answers");
  }
  return Backend::kFile;
}

Result<std::optional<std::string>> SecretStore::get(const std::string& key) {
  if (backend() == Backend::kFile) {
    auto secrets = read_fallback();
    if (!secrets) return std::move(secrets).take_error();
    auto it = secrets->find(key);
    // A null marks a removed key, so it reads as absent, just like a key that was never there.
    if (it == secrets->end() || !it->is_string()) return std::optional<std::string>();
    return std::optional<std::string>(it->get<std::string>());
  }
  // Moved first so that the lookup sees values written while the keyring was away.
  if (Status moved = move_fallback_into_keyring(); !moved) return std::move(moved).take_error();
  return keyring_lookup(key);
}

Status SecretStore::set(const std::string& key, const std::string& value) {
  if (backend() == Backend::kFile) {
    auto secrets = read_fallback();
    if (!secrets) return std::move(secrets).take_error();
    (*secrets)[key] = value;
    return write_fallback(*secrets);
  }
  // The order protects the new value. With "old" in the file and "new" being set, moving
  // afterwards would put "old" back over "new".
  if (Status moved = move_fallback_into_keyring(); !moved) return moved;
  return keyring_store(key, value);
}

Status SecretStore::remove(const std::string& key) {
  if (backend() == Backend::kFile) {
    auto secrets = read_fallback();
    if (!secrets) return std::move(secrets).take_error();
    // Kept as null, so the keyring's older value is removed too once it is back.
    (*secrets)[key] = nullptr;
    return write_fallback(*secrets);
  }
  // Moving the file after the removal could bring the removed secret back.
  if (Status moved = move_fallback_into_keyring(); !moved) return moved;
  return keyring_clear(key);
}

Status SecretStore::move_fallback_into_keyring() {
  auto secrets = read_fallback();
  if (!secrets) return std::move(secrets).take_error();
  std::error_code error;
  // Only a missing file ends here. One that exists but holds no entries goes on, skips the loop
  // and is deleted below.
  if (secrets->empty() && !std::filesystem::exists(fallback_file_, error)) return {};
  // The file is newer than anything the keyring holds: it was written while the keyring was away.
  for (const auto& [key, value] : secrets->items()) {
    Status moved =
        value.is_string() ? keyring_store(key, value.get<std::string>()) : keyring_clear(key);
    // Stopping here keeps the file, so the next call replays it from the start. Entries already
    // moved are simply stored or cleared again with the same result.
    if (!moved) return moved;
  }
  // A file that is already gone returns false without an error and counts as success. A real
  // failure is reported because a leftover file would be replayed later over newer keyring values.
  if (!std::filesystem::remove(fallback_file_, error) && error) {
    return make_error("The secrets file could not be removed: " + error.message());
  }
  return {};
}

Result<Json> SecretStore::read_fallback() const {
  auto text = read_file(fallback_file_);
  if (!text) return std::move(text).take_error();
  // A missing file reads as an empty object, so callers can add to it directly; only a failed read
  // is an error.
  if (!text->has_value()) return Json::object();
  Json secrets = Json::parse(**text, nullptr, /*allow_exceptions=*/false);
  // Unreadable secrets are as good as none: the user signs in again.
  if (!secrets.is_object()) return Json::object();
  return secrets;
}

Status SecretStore::write_fallback(const Json& secrets) const {
  // The folder has to exist before the file can be written into it. The whole object is written
  // each time, so callers pass the full set of entries, not just the changed one.
  if (Status dir = ensure_private_dir(fallback_file_.parent_path()); !dir) return dir;
  return write_file_atomically(fallback_file_, secrets.dump());
}

}  // namespace nobra::addons
