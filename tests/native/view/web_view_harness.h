// Real web views for tests of the shell's web side: documents put at a chosen address, and
// scripts run in them with their (awaited) result handed back as JSON. Needs a display; the test
// program starts GTK itself (view_main.cpp), under the X server ctest gives it.
#pragma once

#include <string>

#include "base/json.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;

namespace nobra::testing {

// A web view in an offscreen window of its own, destroyed with it.
class TestView {
 public:
  explicit TestView(WebKitWebContext* context);
  // Takes an existing view (e.g. one a window of the shell made); the caller keeps it alive.
  explicit TestView(WebKitWebView* existing);
  ~TestView();
  TestView(const TestView&) = delete;
  TestView& operator=(const TestView&) = delete;

  WebKitWebView* view() const { return view_; }

  // Lets the view's scripts read cross-origin answers, so a test can look at every status and
  // header a scheme handler sent. It changes what the page may read, not what is answered.
  void let_scripts_read_every_answer();

  // Shows a small document as if it had been loaded from `address`; true once it has loaded.
  bool show_document_at(const std::string& address, const std::string& html = "<p>test</p>");

  // Runs the body of an async function with `arguments` (a JSON object whose members become
  // the function's parameters) and answers the value it resolves to. A script error or a rejected
  // promise answers {"scriptError": message}.
  Json run_async(const std::string& body, const Json& arguments = Json::object());

 private:
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

}  // namespace nobra::testing
