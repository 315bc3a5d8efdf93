// The store add-on: "store.<operation>" {file, key, value} over the process's shared stores.
// Changes are saved by themselves shortly after they are made, on "store.save" at once, and
// at exit.
#include <cstdio>

#include "base/app_handle.h"
#include "base/log.h"
#include "base/task_pool.h"
#include "shell/addons/addons.h"
#include "shell/addons/debounce.h"
#include "shell/addons/key_value_store.h"
#include "shell/addons/secret_store.h"
#include "shell/shell_host.h"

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

  // The operation on the store of the named file, opened on first use.
  template <class Operation>
  auto on_store(Operation operation) {
    return [this, operation](const std::string& name, const auto&... rest) -> Result<Json> {
      auto store = registry_->open(name);
      if (!store) return std::move(store).take_error();
      return Json(operation(*store, rest...));
    };
  }

  // Every operation names its file first; every window shares this process's one store of the
  // file, so what another window saved is what the store holds.
  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    using Store = std::shared_ptr<KeyValueStore>;
    const auto file = required<Text>("file");
    const auto key = required<Text>("key");
    t.add("get", Runs::kMain,
          bind_args(on_store([](Store s, const Text& k) { return s->get(k); }), file, key));
    t.add("set", Runs::kMain,
          bind_args(on_store([this](Store s, const Text& k, const Json& value) {
                      s->set(k, value);
                      schedule_autosave();
                      return Json(nullptr);
                    }),
                    file, key, required<Json>("value")));
    t.add("delete", Runs::kMain,
          bind_args(on_store([this](Store s, const Text& k) {
                      bool removed = s->remove(k);
                      if (removed) schedule_autosave();
                      return Json(removed);
                    }),
                    file, key));
    t.add("save", Runs::kMain, [this, file](const args::ArgReader& a, commands::Call& call) {
      return args::with_args(
          a,
          [&](const Text& name) -> Result<Json> {
            auto store = registry_->open(name);
            if (!store) return std::move(store).take_error();
            worker_.spawn([opened = *store, respond = call.answer_later()] {
              respond(commands::to_answer(opened->save()));
            });
            return Json(nullptr);
          },
          file);
    });
    t.add("entries", Runs::kMain, bind_args(on_store([](Store s) { return s->entries(); }), file));
    t.add("keys", Runs::kMain, bind_args(on_store([](Store s) { return s->keys(); }), file));
    t.add("read_saved", Runs::kMain,
          bind_args(on_store([](Store s, const Text& k) { return s->get(k); }), file, key));
  }

 private:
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
      log("store", "saving ", store.path().filename().string(), " failed: ", saved.error());
  }

  std::unique_ptr<StoreRegistry> registry_;
  Debounce autosave_{kAutosaveDelayMs, [this] { autosave(); }};
  TaskPool worker_{1};  // last: joined before the registry goes
};

}  // namespace

std::unique_ptr<Addon> store() { return std::make_unique<StoreAddon>(); }

}  // namespace nobra::addons
