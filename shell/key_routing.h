// Keys go to the page first. GTK would run a window's accelerators before its focused widget
// sees the key; here the web view gets every key press, and only a key the page did not handle
// (WebKit hands those back to the window) reaches the menu accelerators, or F10 drops the menu
// bar down. Main thread only.
#pragma once

typedef struct _GtkWindow GtkWindow;

namespace nobra {

void route_keys_to_page_first(GtkWindow* window);

}  // namespace nobra
