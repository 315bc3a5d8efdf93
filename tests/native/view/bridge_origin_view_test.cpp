// The command bridge answers only the application's own page: a window's view showing any other
// origin gets a refusal and its message never reaches the commands.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "shell/bridge.h"
#include "shell/schemes.h"
#include "shell/window.h"
#include "view/web_view_harness.h"

namespace nobra {
namespace {

using testing::TestView;

constexpr char kPost[] = R"js(
  const answer = await window.webkit.messageHandlers.nobra.postMessage(
      JSON.stringify({cmd: "app.name", args: {}}));
  return JSON.parse(answer);
)js";

TEST(BridgeOrigin, OnlyThePageOriginReachesTheCommands) {
  GtkApplication* application = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
  ASSERT_TRUE(g_application_register(G_APPLICATION(application), nullptr, nullptr));
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  WindowConfig config;
  config.label = "main";
  WebWindow window(config, WindowEnvironment{application, context, false});
  std::vector<std::string> routed;
  attach_bridge(window, [&](CommandRequest&& request) {
    routed.push_back(request.name + " from " + request.window_label);
    request.respond(Json("answered"));
  });
  window.show();
  // The window's navigation guard refuses every other origin before the bridge could see it;
  // taken away here, so the bridge's own check is the one that has to hold.
  guint policy = g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW);
  while (gulong guard = g_signal_handler_find(window.web_view(), G_SIGNAL_MATCH_ID, policy, 0,
                                              nullptr, nullptr, nullptr)) {
    g_signal_handler_disconnect(window.web_view(), guard);
  }
  TestView view(window.web_view());

  ASSERT_TRUE(view.show_document_at(schemes::page_url("index.html")));
  EXPECT_EQ(view.run_async(kPost), (Json{{"ok", true}, {"value", "answered"}}));
  EXPECT_EQ(routed, std::vector<std::string>{"app.name from main"});

  const char* strangers[] = {
      "http://127.0.0.1:9/index.html",
      "about:blank",
      "nobra-app://localhost.example/index.html",
  };
  for (const char* address : strangers) {
    SCOPED_TRACE(address);
    ASSERT_TRUE(view.show_document_at(address));
    EXPECT_EQ(
        view.run_async(kPost),
        (Json{{"ok", false},
              {"error",
               {{"code", "other"},
                {"message", "Commands are only accepted from the application's own page"}}}}));
  }
  EXPECT_EQ(routed.size(), 1u) << "a message of another origin reached the commands";

  // Back on the page, the same window is answered again.
  ASSERT_TRUE(view.show_document_at(schemes::page_url("index.html#/album-editor")));
  EXPECT_EQ(view.run_async(kPost), (Json{{"ok", true}, {"value", "answered"}}));
  EXPECT_EQ(routed.size(), 2u);

  gtk_widget_destroy(GTK_WIDGET(window.gtk_window()));
  g_object_unref(context);
  g_object_unref(application);
}

}  // namespace
}  // namespace nobra
