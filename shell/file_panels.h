// File and folder panels: GTK's native file chooser (the desktop portal where one is in use),
// shown modal to its parent window without blocking the main loop. Main thread only.
#pragma once

#include <functional>

#include "base/desktop.h"

typedef struct _GtkWindow GtkWindow;

namespace nobra {

// Shows the panel; `done` is called once with the chosen paths, or none when cancelled.
void show_file_panel(const FilePanel& panel, GtkWindow* parent,
                     std::function<void(PanelAnswer)> done);

// The glob that matches an extension in any letter case: "jpg" → "*.[jJ][pP][gG]".
std::string extension_pattern(const std::string& extension);

}  // namespace nobra
