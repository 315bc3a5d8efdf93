// The byte transfer add-on: "bytes.upload" {size} -> ticket. The page then PUTs the bytes in
// slices to nobra-app://localhost/__bytes/<ticket>?offset=N and passes {"$upload": ticket} where
// a command takes bytes. Idle tickets are swept every few seconds.
#include <glib.h>

#include "shell/addons/addon_args.h"
#include "shell/addons/addons.h"
#include "shell/byte_tickets.h"

namespace nobra::addons {

namespace {

constexpr guint kSweepSeconds = 5;

class BytesAddon final : public Addon {
 public:
  explicit BytesAddon(SpoolFolder spool_folder) : spool_folder_(std::move(spool_folder)) {}
  ~BytesAddon() override {
    if (sweeper_) g_source_remove(sweeper_);
  }

  std::string_view name() const override { return "bytes"; }

  Status init(AppHandle&, ShellHost&) override {
    sweeper_ = g_timeout_add_seconds(
        kSweepSeconds,
        [](gpointer) -> gboolean {
          bytes::TicketDesk::shared().sweep();
          return G_SOURCE_CONTINUE;
        },
        nullptr);
    return {};
  }

  bool handle(std::string_view operation, CommandRequest& request, AppHandle&) override {
    if (operation != "upload") return false;
    const Json* size = request.args.contains("size") ? &request.args["size"] : nullptr;
    if (!size || !size->is_number_unsigned()) {
      request.respond(invalid_arg(request, "size", "expected an unsigned byte count"));
      return true;
    }
    auto folder = spool_folder_();
    if (!folder) {
      request.respond(make_error("Failed to create the transfer file: " + folder.error()));
      return true;
    }
    auto ticket = bytes::TicketDesk::shared().issue_upload(request.window_label,
                                                           size->get<std::uint64_t>(), *folder);
    if (!ticket) {
      request.respond(std::move(ticket).take_error());
      return true;
    }
    request.respond(Json(*ticket));
    return true;
  }

 private:
  SpoolFolder spool_folder_;
  guint sweeper_ = 0;
};

}  // namespace

std::unique_ptr<Addon> bytes(SpoolFolder spool_folder) {
  return std::make_unique<BytesAddon>(std::move(spool_folder));
}

}  // namespace nobra::addons
