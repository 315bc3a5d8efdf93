// The local media add-on: "media.register" {path} -> the loopback address that plays the file
// in <video> and <audio> (shell/media_server.h); "media.unregister" {address} lets it go when
// the player goes away.
#include "shell/addons/addons.h"
#include "shell/media_server.h"

namespace nobra::addons {

namespace {

class MediaAddon final : public Addon {
 public:
  std::string_view name() const override { return "media"; }

  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    t.add("register", Runs::kMain, bind_args(media_server::register_file, required<Text>("path")));
    t.add("unregister", Runs::kMain,
          bind_args([](const Text& address) { return media_server::unregister_file(address); },
                    required<Text>("address")));
  }
};

}  // namespace

std::unique_ptr<Addon> media() { return std::make_unique<MediaAddon>(); }

}  // namespace nobra::addons
