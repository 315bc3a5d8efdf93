// The byte transfer add-on: "bytes.upload" {size} -> ticket. The page then PUTs the bytes in
// slices to nobra-app://localhost/__bytes/<ticket>?offset=N and passes {"$upload": ticket} where
// a command takes bytes. Idle tickets are swept every few seconds.
#include <glib.h>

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

  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    t.add("upload", Runs::kMain,
          bind_args(
              [this](commands::Call& call, std::uint64_t size) -> Result<Json> {
                auto folder = spool_folder_();
                if (!folder) {
                  return make_error("Failed to create the transfer file: " + folder.error());
                }
                auto ticket =
                    bytes::TicketDesk::shared().issue_upload(call.window_label, size, *folder);
                if (!ticket) return std::move(ticket).take_error();
                return Json(*ticket);
              },
              required<std::uint64_t>("size")));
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
