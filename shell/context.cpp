/*
 * Builds the application context from the compiled-in JSON document and the compiled permission
 * set. build_context() passes the document to parse_config(), which hands each window entry to
 * parse_window(). A key read with at() must be present or the parse throws, while one read with
 * value() may be absent and takes a default.
 */
#include "shell/context.h"

namespace nobra {

namespace {

WindowConfig parse_window(const Json& j) {
  WindowConfig w;
  w.label = j.at("label").get<std::string>();
  w.url = j.value("url", "index.html");
  w.title = j.value("title", "");
  // Falls back to the struct's own 800 by 600, so the default size is kept in one place.
  w.width = j.value("width", w.width);
  w.height = j.value("height", w.height);
  w.min_width = j.value("minWidth", 0);
  w.min_height = j.value("minHeight", 0);
  w.maximized = j.value("maximized", false);
  w.transparent = j.value("transparent", false);
  w.hidden_title = j.value("hiddenTitle", false);
  // Only the exact text "overlay" turns this on.
  w.overlay_title_bar = j.value("titleBarStyle", "visible") == "overlay";
  w.visible = j.value("visible", true);
  w.focus = j.value("focus", true);
  return w;
}

}  // namespace

AppConfig parse_config(const std::string& document) {
  Json j = Json::parse(document);
  AppConfig config;
  const Json& identity = j.at("identity");
  config.product_name = identity.at("productName").get<std::string>();
  config.version = identity.at("version").get<std::string>();
  config.identifier = identity.at("identifier").get<std::string>();
  for (const auto& window : j.at("app").at("windows")) {
    config.windows.push_back(parse_window(window));
  }
  const Json& security = j.at("app").at("security");
  config.csp = security.at("csp").get<std::string>();
  // A scope listed without "enable" set to true is ignored.
  const Json assets = security.value("assetProtocol", Json::object());
  if (assets.value("enable", false)) {
    config.asset_scope = assets.value("scope", std::vector<std::string>{});
  }
  config.icons = j.at("bundle").value("icon", std::vector<std::string>{});
  config.plugins = j.value("plugins", Json::object());
  return config;
}

AppContext build_context() {
  return AppContext{parse_config(compiled_config_document()), PermissionSet::compiled(), {}};
}

}  // namespace nobra
