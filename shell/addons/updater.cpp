// The self-update add-on: "updater.check" asks the configured endpoint for a newer version;
// "updater.download_and_install" downloads its package with "updater://download" events
// (Started, Progress, Finished), verifies its minisign signature over the exact bytes against the
// configured key and that the signed comment names the offered version and file, and only then
// replaces the executable. Every doubt stops the update.
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "base/app_handle.h"
#include "base/task_pool.h"
#include "shell/addons/addons.h"
#include "shell/addons/minisign.h"
#include "shell/addons/update_source.h"
#include "shell/shell_host.h"

namespace nobra::addons {

namespace {

constexpr char kDownloadEvent[] = "updater://download";
constexpr std::size_t kMaxManifestBytes = 1 << 20;
// 512 << 20 is 536,870,912 bytes. The package is held in memory whole, since the signature is
// checked over all of it before anything is written.
constexpr std::size_t kMaxPackageBytes = std::size_t{512} << 20;

// Keeps the find of the last check for a later install. Both operations run on the one worker
// thread, so they never overlap, and the main thread only queues them.
class UpdaterAddon final : public Addon {
 public:
  // Runs before the members are destroyed: the flag makes a running transfer abort, so that
  // joining worker_ does not wait for a long download.
  ~UpdaterAddon() override { cancel_ = true; }

  std::string_view name() const override { return "updater"; }

  Status init(AppHandle& app, ShellHost& host) override {
    app_ = &app;
    current_version_ = host.config().version;
    const Json& plugins = host.config().plugins;
    // value() throws on anything but an object, so other plugin settings are replaced by an empty
    // object, which leaves no endpoints and no key.
    Json settings = plugins.is_object() ? plugins.value("updater", Json::object()) : Json::object();
    for (const auto& endpoint : settings.value("endpoints", Json::array())) {
      if (endpoint.is_string()) endpoints_.push_back(endpoint.get<std::string>());
    }
    pubkey_ = settings.value("pubkey", std::string());
#ifdef NOBRA_AUTOMATION
    // Test builds only: end-to-end tests serve their own manifest.
    if (const char* endpoint = std::getenv("NOBRA_TEST_UPDATE_ENDPOINT")) endpoints_ = {endpoint};
#endif
    std::error_code error;
    // Read once at start because Linux appends " (deleted)" to this link after the running file is
    // replaced. A failure leaves the path empty, which download_and_install refuses.
    executable_ = std::filesystem::read_symlink("/proc/self/exe", error);
    return {};
  }

  void register_operations(commands::CommandTable& t) override {
    using commands::Runs;
    t.add("check", Runs::kMain, [this](const args::ArgReader&, commands::Call& call) {
      // The handler returns at once; the page's answer is the one given through respond when the
      // worker is done.
      worker_.spawn([this, respond = call.answer_later()] { respond(check()); });
      return Result<Json>(Json(nullptr));
    });
    t.add("download_and_install", Runs::kMain,
          [this](const args::ArgReader&, commands::Call& call) {
            // The label is copied because the task runs after the handler has returned.
            worker_.spawn([this, label = call.window_label, respond = call.answer_later()] {
              respond(commands::to_answer(download_and_install(label)));
            });
            return Result<Json>(Json(nullptr));
          });
  }

 private:
  // Asks the endpoints in order and stops at the first usable answer, also when that answer is
  // "nothing newer". If the first fails and the second has no update, the page gets null and a
  // third is not asked. Only when all fail is the last error returned.
  Result<Json> check() {
    if (endpoints_.empty()) return make_error("No update endpoint is configured");
    Error last{""};
    for (const auto& endpoint : endpoints_) {
      auto offer = fetch_offer(endpoint);
      if (!offer) {
        last = std::move(offer).take_error();
        continue;
      }
      std::lock_guard lock(mutex_);
      // Also stores an empty result, so an earlier find cannot be installed after a check that
      // found nothing. When every endpoint fails, the earlier find stays.
      pending_ = *offer;
      return *offer ? (*offer)->to_page() : Json(nullptr);
    }
    return last;
  }

  Result<std::optional<UpdateOffer>> fetch_offer(const std::string& endpoint) {
    TransferObserver observer;
    observer.cancel = &cancel_;
    auto response = http_get(endpoint, kMaxManifestBytes, observer);
    if (!response) return std::move(response).take_error();
    // 204 is the server's way to say there is no update; it has no manifest to read.
    if (response->status == 204) return std::optional<UpdateOffer>();
    if (response->status < 200 || response->status >= 300) {
      return make_error("The update server answered " + std::to_string(response->status));
    }
    return read_manifest(response->body, current_version_, kUpdatePlatform);
  }

  Status download_and_install(const std::string& window) {
    std::optional<UpdateOffer> offer;
    {
      std::lock_guard lock(mutex_);
      // Copied so that the lock is not held during the download; the offer installed is then the
      // one found here.
      offer = pending_;
    }
    if (!offer) return make_error("There is no update to install; check for one first");
    // The key and the executable's path are checked before the download, so a set-up that cannot
    // install fails without fetching the package.
    if (pubkey_.empty()) return make_error("No update signing key is set; updates are refused");
    auto key = parse_public_key(pubkey_);
    if (!key) return std::move(key).take_error();
    if (executable_.empty()) return make_error("The running program's file could not be found");

    TransferObserver observer;
    observer.cancel = &cancel_;
    // The callbacks may capture locals by reference because http_get calls them only before it
    // returns. They run on the worker thread.
    observer.on_started = [&](std::optional<std::uint64_t> length) {
      app_->emit_to(window, kDownloadEvent,
                    Json{{"event", "Started"},
                         {"data", {{"contentLength", length ? Json(*length) : Json(nullptr)}}}});
    };
    observer.on_chunk = [&](std::size_t bytes) {
      app_->emit_to(window, kDownloadEvent,
                    Json{{"event", "Progress"}, {"data", {{"chunkLength", bytes}}}});
    };
    auto response = http_get(offer->url, kMaxPackageBytes, observer);
    if (!response) return std::move(response).take_error();
    if (response->status < 200 || response->status >= 300) {
      return make_error("The update server answered " + std::to_string(response->status));
    }
    // Yields the signed comment only if the signature fits the key and the body; the release check
    // below depends on that comment being verified.
    auto comment = verify_signed_comment(*key, offer->signature, response->body);
    if (!comment) return std::move(comment).take_error();
    // The manifest is not signed: only the signed comment says which release these bytes are.
    if (Status bound = check_release_binding(*comment, *offer); !bound) return bound;
    // Sent after both checks but before the file is replaced, so the page learns whether
    // installing worked from the operation's answer, not from this event.
    app_->emit_to(window, kDownloadEvent, Json{{"event", "Finished"}});
    return install_executable(executable_, response->body);
  }

  AppHandle* app_ = nullptr;
  std::string current_version_;
  std::vector<std::string> endpoints_;
  std::string pubkey_;
  std::filesystem::path executable_;
  std::mutex mutex_;
  std::optional<UpdateOffer> pending_;  // guarded by mutex_: the last check's find
  // Set by the destructor and read by curl's progress callback on the worker thread, hence atomic.
  std::atomic<bool> cancel_ = false;
  TaskPool worker_{1};  // last: joined first
};

}  // namespace

std::unique_ptr<Addon> updater() { return std::make_unique<UpdaterAddon>(); }

}  // namespace nobra::addons
