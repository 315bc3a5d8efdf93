// The clipboard add-on: "clipboard.write_text" {text}.
#include <gtk/gtk.h>

#include "shell/addons/addons.h"

namespace nobra::addons {

namespace {

class ClipboardAddon final : public Addon {
 public:
  std::string_view name() const override { return "clipboard"; }

  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    t.add("write_text", Runs::kMain, bind_args(write_text, required<Text>("text")));
  }

 private:
  static void write_text(const std::string& text) {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
    // Hands the text to a clipboard manager, where one runs, so it outlives the process.
    gtk_clipboard_store(clipboard);
  }
};

}  // namespace

std::unique_ptr<Addon> clipboard() { return std::make_unique<ClipboardAddon>(); }

}  // namespace nobra::addons
