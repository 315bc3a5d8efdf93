// The secrets add-on: "secrets.get" {key}, "secrets.set" {key, value}, "secrets.delete" {key}.
// The keyring calls block, so they run on the add-on's worker.
#include <memory>

#include "shell/addons/addon_args.h"
#include "shell/addons/addons.h"
#include "shell/addons/secret_store.h"
#include "shell/app_handle.h"
#include "shell/task_pool.h"

namespace nobra::addons {

namespace {

class SecretsAddon final : public Addon {
 public:
  std::string_view name() const override { return "secrets"; }

  Status init(AppHandle& app, ShellHost&) override {
    secrets_ = std::make_unique<SecretStore>(app.app_data_dir() / kSecretsFileName);
    return {};
  }

  bool handle(std::string_view operation, CommandRequest& request, AppHandle&) override {
    if (operation != "get" && operation != "set" && operation != "delete") return false;
    auto key = string_arg(request, "key");
    if (!key) {
      request.respond(std::move(key).take_error());
      return true;
    }
    std::optional<std::string> value;
    if (operation == "set") {
      auto given = string_arg(request, "value");
      if (!given) {
        request.respond(std::move(given).take_error());
        return true;
      }
      value = std::move(*given);
    }
    worker_.spawn([this, op = std::string(operation), key = std::move(*key),
                   value = std::move(value), respond = std::move(request.respond)] {
      if (op == "get") {
        auto found = secrets_->get(key);
        respond(found ? Result<Json>(Json(*found)) : Result<Json>(std::move(found).take_error()));
        return;
      }
      Status done = op == "set" ? secrets_->set(key, *value) : secrets_->remove(key);
      respond(done ? Result<Json>(Json(nullptr)) : Result<Json>(std::move(done).take_error()));
    });
    return true;
  }

 private:
  std::unique_ptr<SecretStore> secrets_;
  TaskPool worker_{1};  // in order; last: joined before the store goes
};

}  // namespace

std::unique_ptr<Addon> secrets() { return std::make_unique<SecretsAddon>(); }

}  // namespace nobra::addons
