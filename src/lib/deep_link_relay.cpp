#include "src/lib/deep_link_relay.h"

namespace nobra {

namespace {
constexpr char kMainWindow[] = "main";
}  // namespace

void start_deep_link_relay(AppHandle& app) {
  app.listen("deep-link://new-url", [&app](const Json& links) {
    if (!app.has_window(kMainWindow)) return;
    // The page receives the links' JSON text as one string.
    app.emit("deep-link", Json(links.dump()));
    app.show_and_focus(kMainWindow);
  });
}

}  // namespace nobra
