// The local media add-on: "media.register" {path} -> the loopback address that plays the file
// in <video> and <audio> (shell/media_server.h).
#include "shell/addons/addon_args.h"
#include "shell/addons/addons.h"
#include "shell/media_server.h"

namespace nobra::addons {

namespace {

class MediaAddon final : public Addon {
 public:
  std::string_view name() const override { return "media"; }

  bool handle(std::string_view operation, CommandRequest& request, AppHandle&) override {
    if (operation != "register") return false;
    auto path = string_arg(request, "path");
    if (!path) {
      request.respond(std::move(path).take_error());
      return true;
    }
    auto address = media_server::register_file(*path);
    if (!address) {
      request.respond(std::move(address).take_error());
      return true;
    }
    request.respond(Json(*address));
    return true;
  }
};

}  // namespace

std::unique_ptr<Addon> media() { return std::make_unique<MediaAddon>(); }

}  // namespace nobra::addons
