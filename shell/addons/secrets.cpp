// The secrets add-on: "secrets.get" {key}, "secrets.set" {key, value}, "secrets.delete" {key}.
// The keyring calls block, so they run on the add-on's worker.
#include <memory>

#include "base/app_handle.h"
#include "base/task_pool.h"
#include "shell/addons/addons.h"
#include "shell/addons/secret_store.h"

namespace nobra::addons {

namespace {

class SecretsAddon final : public Addon {
 public:
  std::string_view name() const override { return "secrets"; }

  Status init(AppHandle& app, ShellHost&) override {
    secrets_ = std::make_unique<SecretStore>(app.app_data_dir() / kSecretsFileName);
    // The page's first question at start-up is for the session, and the Secret Service may have
    // to be started for it: the worker reaches it now, while the page loads.
    worker_.spawn([this] { (void)secrets_->backend(); });
    return {};
  }

  // The keyring calls block: the operation runs on the add-on's worker, in order, and answers
  // from there.
  template <class Work>
  auto in_order(Work work) {
    return [this, work](commands::Call& call, auto... values) -> Result<Json> {
      worker_.spawn([work, respond = call.answer_later(), values...] { respond(work(values...)); });
      return Json(nullptr);
    };
  }

  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    t.add("get", Runs::kMain,
          bind_args(in_order([this](const std::string& key) {
                      return commands::to_answer(secrets_->get(key));
                    }),
                    required<Text>("key")));
    t.add("set", Runs::kMain,
          bind_args(in_order([this](const std::string& key, const std::string& value) {
                      return commands::to_answer(secrets_->set(key, value));
                    }),
                    required<Text>("key"), required<Text>("value")));
    t.add("delete", Runs::kMain,
          bind_args(in_order([this](const std::string& key) {
                      return commands::to_answer(secrets_->remove(key));
                    }),
                    required<Text>("key")));
  }

 private:
  std::unique_ptr<SecretStore> secrets_;
  TaskPool worker_{1};  // in order; last: joined before the store goes
};

}  // namespace

std::unique_ptr<Addon> secrets() { return std::make_unique<SecretsAddon>(); }

}  // namespace nobra::addons
