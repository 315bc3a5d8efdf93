// The opener add-on: "opener.open_url" {url} opens a link in the user's default application.
#include "shell/addons/opener.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <string>

#include "shell/addons/addons.h"

namespace nobra::addons {

namespace {

// Written in lower case because check_openable_url() folds the scheme before comparing. The array
// size has to grow with a new entry, and so does the list in the refusal message.
constexpr std::array<std::string_view, 5> kOpenableSchemes = {"http", "https", "mailto", "sms",
                                                              "tel"};

// Answered on the main thread when the launch is done.
void on_launched(GObject*, GAsyncResult* result, gpointer data) noexcept {
  // Takes over the function object that open_url() allocated. GIO calls back once per launch, so
  // it is deleted at the end, after either answer.
  auto* respond = static_cast<std::function<void(Result<Json>)>*>(data);
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    (*respond)(Json(nullptr));
  } else {
    // GIO's text may quote the link; the page gets a fixed one.
    g_clear_error(&error);
    (*respond)(make_error("No application could open the link"));
  }
  delete respond;
}

class OpenerAddon final : public Addon {
 public:
  std::string_view name() const override { return "opener"; }

  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    t.add("open_url", Runs::kMain, bind_args(open_url, required<Text>("url")));
  }

 private:
  static Result<Json> open_url(commands::Call& call, const std::string& url) {
    // The check comes before answer_later(), so a refused link is reported through the return
    // value and no launch is started.
    if (Status allowed = check_openable_url(url); !allowed) return std::move(allowed).take_error();
    // The launch finishes after this function has returned, so the responder goes on the heap and
    // on_launched() owns it from here.
    g_app_info_launch_default_for_uri_async(
        url.c_str(), nullptr, nullptr, on_launched,
        new std::function<void(Result<Json>)>(call.answer_later()));
    return Json(nullptr);
  }
};

}  // namespace

Status check_openable_url(std::string_view url) {
  // The order of the tests matters: a found colon past position 0 guarantees that url[0] exists
  // and that the range up to the colon is valid. The ASCII functions do not depend on the locale.
  auto colon = url.find(':');
  bool has_scheme = colon != std::string_view::npos && colon > 0 && g_ascii_isalpha(url[0]) &&
                    std::all_of(url.begin(), url.begin() + static_cast<long>(colon), [](char c) {
                      return g_ascii_isalnum(c) || c == '+' || c == '-' || c == '.';
                    });
  if (!has_scheme) return make_error("Refused to open the link: it has no scheme");
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(g_ascii_tolower(c)); });
  if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) ==
      kOpenableSchemes.end()) {
    return make_error("Refused to open a " + scheme +
                      ": link: only http, https, mailto, sms and tel links can be opened");
  }
  // "http:host" is refused here, while "mailto:name" needs no slashes. With nothing after the
  // colon, substr() starts at the end of the text and gives an empty view, so "http:" is refused
  // too.
  if ((scheme == "http" || scheme == "https") && url.substr(colon + 1, 2) != "//") {
    return make_error("Refused to open the link: a web link needs an address after " + scheme +
                      "://");
  }
  return {};
}

std::unique_ptr<Addon> opener() { return std::make_unique<OpenerAddon>(); }

}  // namespace nobra::addons
