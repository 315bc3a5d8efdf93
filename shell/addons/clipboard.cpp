// The clipboard add-on: "clipboard.write_text" {text}.
#include <gtk/gtk.h>

#include "shell/addons/addon_args.h"
#include "shell/addons/addons.h"

namespace nobra::addons {

namespace {

class ClipboardAddon final : public Addon {
 public:
  std::string_view name() const override { return "clipboard"; }

  bool handle(std::string_view operation, CommandRequest& request, AppHandle&) override {
    if (operation != "write_text") return false;
    auto text = string_arg(request, "text");
    if (!text) {
      request.respond(std::move(text).take_error());
      return true;
    }
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, text->data(), static_cast<gint>(text->size()));
    // Hands the text to a clipboard manager, where one runs, so it outlives the process.
    gtk_clipboard_store(clipboard);
    request.respond(Json(nullptr));
    return true;
  }
};

}  // namespace

std::unique_ptr<Addon> clipboard() { return std::make_unique<ClipboardAddon>(); }

}  // namespace nobra::addons
