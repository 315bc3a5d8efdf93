#include "shell/window.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/byte_route.h"
#include "shell/key_routing.h"
#include "shell/render_settings.h"
#include "shell/schemes.h"
#include "shell/window_edges.h"

namespace nobra {

namespace {

// Navigation stays on the page origin; everything else is refused here (links leave through the
// opener add-on).
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) noexcept {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri &&
      schemes::is_page_origin(uri)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// The page may post desktop notifications: its own request is allowed, for the page origin
// only. Every other request keeps WebKit's default answer (refused).
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request,
                               gpointer) noexcept {
  if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return FALSE;
  const char* uri = webkit_web_view_get_uri(view);
  if (uri && schemes::is_page_origin(uri)) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

// Without a window manager (a bare X server) nothing honours a maximize request, so the window
// takes the monitor's work area itself. It is then not marked maximized, which no one could
// undo, so its size changes are the normal size's.
void maximize(GtkWindow* window) {
  GdkScreen* screen = gtk_window_get_screen(window);
  GdkAtom hint = gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_VERT");
  if (!GDK_IS_X11_SCREEN(screen) || gdk_x11_screen_supports_net_wm_hint(screen, hint)) {
    gtk_window_maximize(window);
    return;
  }
  GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_screen_get_display(screen));
  if (!monitor) monitor = gdk_display_get_monitor(gdk_screen_get_display(screen), 0);
  if (!monitor) return;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  gtk_window_move(window, area.x, area.y);
  gtk_window_resize(window, area.width, area.height);
}

// Under automation the page keeps its console errors and warnings, and uncaught errors, in
// window.__nobraConsole from the first script on, where tests read them.
void record_console(WebKitUserContentManager* manager) {
  static const char kScript[] = R"js(
    (function () {
      var log = (window.__nobraConsole = []);
      ["error", "warn"].forEach(function (level) {
        var original = console[level];
        console[level] = function () {
          log.push(level + ": " + Array.prototype.map.call(arguments, String).join(" "));
          return original.apply(console, arguments);
        };
      });
      window.addEventListener("error", function (e) { log.push("uncaught: " + e.message); });
      window.addEventListener("unhandledrejection", function (e) {
        log.push("unhandled rejection: " + String(e.reason));
      });
    })();)js";
  WebKitUserScript* script =
      webkit_user_script_new(kScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

// What a window shows before the page's first frame: the colour of the screen the page opens on
// (the sign-in screen's), so a starting window is never black.
constexpr GdkRGBA kStartBackground = {12 / 255.0, 95 / 255.0, 71 / 255.0, 1};

// The window itself in that colour: until the page's first frame arrives, a view that draws on
// the processor leaves the window's own background showing (the theme's light grey otherwise).
void paint_start_background(GtkWindow* window) {
  GtkCssProvider* provider = gtk_css_provider_new();
  g_autofree char* colour = gdk_rgba_to_string(&kStartBackground);
  g_autofree char* css = g_strdup_printf("window { background-color: %s; }", colour);
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                 GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

void make_transparent(GtkWindow* window, WebKitWebView* view) {
  GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(window));
  // Without a compositor a see-through window is black wherever the page has not painted yet.
  if (!gdk_screen_is_composited(screen)) {
    webkit_web_view_set_background_color(view, &kStartBackground);
    paint_start_background(window);
    return;
  }
  if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) {
    gtk_widget_set_visual(GTK_WIDGET(window), visual);
    gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
  }
  GdkRGBA clear = {0, 0, 0, 0};
  webkit_web_view_set_background_color(view, &clear);
}

}  // namespace

WebWindow::WebWindow(const WindowConfig& config, const WindowEnvironment& environment)
    : label_(config.label) {
  window_ = GTK_WINDOW(gtk_application_window_new(environment.application));
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_default_size(window_, config.width, config.height);
  if (config.min_width > 0 || config.min_height > 0) {
    GdkGeometry hints{};
    hints.min_width = config.min_width;
    hints.min_height = config.min_height;
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
  }
  // The overlay title bar: the page draws the whole window, including its own window buttons
  // and drag region, so the system title bar is left out.
  if (config.overlay_title_bar) gtk_window_set_decorated(window_, FALSE);
  // The page draws the whole window; the menu bar drops down on F10 instead (shell/menu_bar.h).
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window_), FALSE);
  route_keys_to_page_first(window_);
  if (config.maximized) maximize(window_);

  content_manager_ = webkit_user_content_manager_new();
  web_view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                           environment.web_context, "user-content-manager",
                                           content_manager_, "is-controlled-by-automation",
                                           environment.controlled_by_automation, nullptr));
  g_object_unref(content_manager_);  // the view keeps it
  byte_route::tag_view(web_view_, label_);

  WebKitSettings* settings = webkit_web_view_get_settings(web_view_);
  webkit_settings_set_enable_developer_extras(settings, environment.controlled_by_automation);
  if (environment.controlled_by_automation) record_console(content_manager_);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  render_settings::apply_to_view(settings);

  if (config.transparent) make_transparent(window_, web_view_);
  g_signal_connect(web_view_, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(web_view_, "permission-request", G_CALLBACK(on_permission_request), nullptr);

  // Without the system frame the window would have no edges to resize it by.
  if (config.overlay_title_bar) allow_edge_resizing(window_, GTK_WIDGET(web_view_));

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
}

void WebWindow::load(const std::string& url) {
  webkit_web_view_load_uri(web_view_, schemes::page_url(url).c_str());
}

WebWindow::~WebWindow() = default;

void WebWindow::show() { gtk_widget_show_all(GTK_WIDGET(window_)); }

void WebWindow::present() {
  show();
  gtk_window_present(window_);
}

}  // namespace nobra
