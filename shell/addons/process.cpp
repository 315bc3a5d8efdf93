// The process add-on: "process.restart" runs the program again with its arguments once the event
// loop has ended; "process.exit" {code} ends it with that status.
#include "shell/addons/addons.h"
#include "shell/shell_host.h"

namespace nobra::addons {

namespace {

class ProcessAddon final : public Addon {
 public:
  std::string_view name() const override { return "process"; }

  Status init(AppHandle&, ShellHost& host) override {
    host_ = &host;
    return {};
  }

  void register_operations(commands::CommandTable& t) override {
    using commands::Runs;
    t.add("restart", Runs::kMain, [this](const args::ArgReader&, commands::Call& call) {
      call.answer_later()(Json(nullptr));
      host_->restart();
      return Result<Json>(Json(nullptr));
    });
    t.add("exit", Runs::kMain, [this](const args::ArgReader& a, commands::Call& call) {
      const Json& code = a.all().is_object() ? a.all().value("code", Json(0)) : Json(0);
      if (!code.is_number_integer()) {
        return Result<Json>(
            a.invalid("code", "invalid type: " + std::string(code.type_name()) + ", expected i32"));
      }
      call.answer_later()(Json(nullptr));
      host_->quit(code.get<int>());
      return Result<Json>(Json(nullptr));
    });
  }

 private:
  ShellHost* host_ = nullptr;
};

}  // namespace

std::unique_ptr<Addon> process() { return std::make_unique<ProcessAddon>(); }

}  // namespace nobra::addons
