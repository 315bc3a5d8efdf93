// Files dragged from the desktop onto a window: the page learns their paths and where the
// pointer is (physical pixels) as the drag enters, moves, drops and leaves. Drags that start
// inside the page carry no files and stay the page's own. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

typedef struct _WebKitWebView WebKitWebView;

namespace nobra {

// Receives {type: "enter"|"over"|"drop"|"leave", paths, position: {x, y}}.
using FileDropSink = std::function<void(Json)>;

void watch_file_drops(WebKitWebView* view, FileDropSink sink);

// The local paths of a text/uri-list ("file:" entries only; comments and others skipped).
std::vector<std::string> paths_from_uri_list(std::string_view uri_list);

}  // namespace nobra
