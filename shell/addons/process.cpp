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

  bool handle(std::string_view operation, CommandRequest& request, AppHandle&) override {
    if (operation == "restart") {
      request.respond(Json(nullptr));
      host_->restart();
      return true;
    }
    if (operation == "exit") {
      const Json& code = request.args.is_object() ? request.args.value("code", Json(0)) : Json(0);
      if (!code.is_number_integer()) {
        request.respond(
            make_error("invalid args `code` for command `process.exit`: invalid type: " +
                       std::string(code.type_name()) + ", expected i32"));
        return true;
      }
      request.respond(Json(nullptr));
      host_->quit(code.get<int>());
      return true;
    }
    return false;
  }

 private:
  ShellHost* host_ = nullptr;
};

}  // namespace

std::unique_ptr<Addon> process() { return std::make_unique<ProcessAddon>(); }

}  // namespace nobra::addons
