// One application window: a GTK window holding a web view that shows a page of the embedded
// assets. Main thread only.
#pragma once

#include <string>

#include "shell/context.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _GtkApplication GtkApplication;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace nobra {

struct WindowEnvironment {
  GtkApplication* application = nullptr;
  WebKitWebContext* web_context = nullptr;
  bool controlled_by_automation = false;
};

class WebWindow {
 public:
  WebWindow(const WindowConfig& config, const WindowEnvironment& environment);
  ~WebWindow();
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  const std::string& label() const { return label_; }
  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return web_view_; }
  WebKitUserContentManager* content_manager() const { return content_manager_; }

  // Loads a page of the embedded assets, e.g. "index.html#/album-editor".
  void load(const std::string& url);
  void show();
  void present();

 private:
  std::string label_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* web_view_ = nullptr;
  WebKitUserContentManager* content_manager_ = nullptr;
};

}  // namespace nobra
