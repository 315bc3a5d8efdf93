/*
 * Drives real WebKit views from synchronous test code. Loading a document and running a script
 * both start asynchronous work, then turn the default GLib main loop until a callback sets a flag
 * or a time limit passes. The caller gets a plain result either way: false for a load, or an
 * object with a scriptError member for a script.
 */
#include "view/web_view_harness.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

namespace nobra::testing {

namespace {

// The longest anything here may take on a loaded 2-core machine before it counts as hung.
constexpr guint kHangLimitSeconds = 90;

// Runs the main loop until `done` says so or the hang limit passes; false on the limit.
bool spin_until(const std::function<bool()>& done) {
  bool hung = false;
  // Each iteration below may block until a source is ready, so this timeout also wakes the loop
  // when nothing else happens.
  guint limit = g_timeout_add_seconds(
      kHangLimitSeconds,
      [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &hung);
  while (!done() && !hung) g_main_context_iteration(nullptr, TRUE);
  // A timeout that fired has already removed itself; one still pending must go now, since it holds
  // the address of a local variable.
  if (!hung) g_source_remove(limit);
  return !hung;
}

}  // namespace

TestView::TestView(WebKitWebContext* context) {
  window_ = gtk_offscreen_window_new();
  view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  gtk_widget_show_all(window_);
}

// window_ stays null, so the destructor leaves the caller's view alone.
TestView::TestView(WebKitWebView* existing) : view_(existing) {}

TestView::~TestView() {
  if (window_) gtk_widget_destroy(window_);
}

void TestView::let_scripts_read_every_answer() {
  webkit_settings_set_disable_web_security(webkit_web_view_get_settings(view_), TRUE);
}

bool TestView::show_document_at(const std::string& address, const std::string& html) {
  struct Wait {
    bool finished = false;
    bool failed = false;
  } wait;
  // Both handlers are connected before the load starts, so no signal is missed, and disconnected
  // on a timeout too, as they point at the local wait.
  gulong changed = g_signal_connect(
      view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        if (event == WEBKIT_LOAD_FINISHED) static_cast<Wait*>(data)->finished = true;
      }),
      &wait);
  gulong failed = g_signal_connect(
      view_, "load-failed",
      G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, char*, GError*, gpointer data) -> gboolean {
        static_cast<Wait*>(data)->failed = true;
        return FALSE;
      }),
      &wait);
  webkit_web_view_load_html(view_, html.c_str(), address.c_str());
  // WebKit reports WEBKIT_LOAD_FINISHED after a failed load as well, so waiting on finished alone
  // covers both outcomes.
  bool in_time = spin_until([&] { return wait.finished; });
  g_signal_handler_disconnect(view_, changed);
  g_signal_handler_disconnect(view_, failed);
  const char* shown = webkit_web_view_get_uri(view_);
  return in_time && !wait.failed && shown && address == shown;
}

Json TestView::run_async(const std::string& body, const Json& arguments) {
  struct Run {
    bool done = false;
    Json value;
  } run;
  // Every value crosses as JSON text, so the function parses its parameters and stringifies its
  // result itself: nothing depends on how variants map to script values.
  std::string wrapped =
      "const __args = JSON.parse(__json);\n"
      "const __run = async (" +
      [&] {
        // Builds a destructuring parameter: members a and b give {a, b}, so each member name must
        // be a valid script identifier.
        std::string names;
        for (const auto& [name, unused] : arguments.items()) {
          names += (names.empty() ? "" : ", ") + name;
        }
        return "{" + names + "}";
      }() +
      ") => {\n" + body +
      "\n};\n"
      "try { return JSON.stringify(await __run(__args)); }\n"
      "catch (e) { return JSON.stringify({scriptError: String(e)}); }";
  GVariantDict dict;
  g_variant_dict_init(&dict, nullptr);
  g_variant_dict_insert(&dict, "__json", "s", arguments.dump().c_str());
  webkit_web_view_call_async_javascript_function(
      view_, wrapped.c_str(), -1, g_variant_dict_end(&dict), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* state = static_cast<Run*>(data);
        g_autoptr(GError) error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
          state->value = Json{{"scriptError", error ? error->message : "no value"}};
        } else {
          g_autofree char* text = jsc_value_to_string(value);
          // With exceptions turned off, text that is not JSON gives a discarded value instead of
          // throwing through WebKit's C callback.
          state->value = Json::parse(text ? text : "null", nullptr, false);
          g_object_unref(value);
        }
        state->done = true;
      },
      &run);
  if (!spin_until([&] { return run.done; })) {
    return Json{{"scriptError", "the script did not finish"}};
  }
  return run.value;
}

}  // namespace nobra::testing
