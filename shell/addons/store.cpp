// The store add-on: "store.<operation>" {file, key, value} over the process's shared stores.
// Changes are saved by themselves shortly after they are made, on "store.save" at once, and
// at exit.
#include <cstdio>
#include <set>

#include "shell/addons/addon_args.h"
#include "shell/addons/addons.h"
#include "shell/addons/debounce.h"
#include "shell/addons/key_value_store.h"
#include "shell/addons/secret_store.h"
#include "shell/app_handle.h"
#include "shell/shell_host.h"
#include "shell/task_pool.h"

namespace nobra::addons {

namespace {

constexpr unsigned kAutosaveDelayMs = 100;

class StoreAddon final : public Addon {
 public:
  std::string_view name() const override { return "store"; }

  Status init(AppHandle& app, ShellHost& host) override {
    // The secrets add-on's file lies in the same folder; the page may not read it as a store.
    registry_ = std::make_unique<StoreRegistry>(app.app_data_dir(),
                                                std::set<std::string>{kSecretsFileName});
    host.on_shutdown([this] { save_all_now(); });
    return {};
  }

  bool handle(std::string_view operation, CommandRequest& request, AppHandle&) override {
    static const std::set<std::string_view> kOperations = {"get",     "set",  "delete",    "save",
                                                           "entries", "keys", "read_saved"};
    if (!kOperations.contains(operation)) return false;
    auto file = string_arg(request, "file");
    if (!file) return answer(request, std::move(file).take_error());
    auto store = registry_->open(*file);
    if (!store) return answer(request, std::move(store).take_error());
    std::shared_ptr<KeyValueStore> opened = *store;

    if (operation == "entries") return answer(request, opened->entries());
    if (operation == "keys") return answer(request, opened->keys());
    if (operation == "save") {
      worker_.spawn([opened, respond = std::move(request.respond)] {
        Status saved = opened->save();
        respond(saved ? Result<Json>(Json(nullptr)) : Result<Json>(std::move(saved).take_error()));
      });
      return true;
    }
    auto key = string_arg(request, "key");
    if (!key) return answer(request, std::move(key).take_error());
    // Every window shares this process's one store of the file, so what another window saved is
    // what the store holds.
    if (operation == "get" || operation == "read_saved") return answer(request, opened->get(*key));
    if (operation == "delete") {
      bool removed = opened->remove(*key);
      if (removed) schedule_autosave();
      return answer(request, Json(removed));
    }
    if (!request.args.contains("value")) {
      return answer(
          request,
          invalid_arg(request, "value", "command " + request.name + " missing required key value"));
    }
    opened->set(*key, request.args["value"]);
    schedule_autosave();
    return answer(request, Json(nullptr));
  }

 private:
  static bool answer(CommandRequest& request, Result<Json> result) {
    request.respond(std::move(result));
    return true;
  }

  void schedule_autosave() { autosave_.schedule(); }

  void autosave() {
    for (auto& store : registry_->open_stores()) {
      worker_.spawn([store] { report(store->save(), *store); });
    }
  }

  void save_all_now() {
    autosave_.cancel();
    for (auto& store : registry_->open_stores()) report(store->save(), *store);
  }

  static void report(const Status& saved, const KeyValueStore& store) {
    if (!saved)
      std::fprintf(stderr, "[store] saving %s failed: %s\n", store.path().filename().c_str(),
                   saved.error().c_str());
  }

  std::unique_ptr<StoreRegistry> registry_;
  Debounce autosave_{kAutosaveDelayMs, [this] { autosave(); }};
  TaskPool worker_{1};  // last: joined before the registry goes
};

}  // namespace

std::unique_ptr<Addon> store() { return std::make_unique<StoreAddon>(); }

}  // namespace nobra::addons
