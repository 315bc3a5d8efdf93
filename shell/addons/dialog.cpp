// The dialog add-on: "dialog.open" {options}, "dialog.confirm" and "dialog.message" {message,
// title, kind}. Panels are modal to the calling window but never block the event loop: the
// request is answered from the panel's response.
#include "shell/addons/dialog.h"

#include <gtk/gtk.h>

#include "shell/addons/addons.h"
#include "shell/shell_host.h"
#include "shell/window.h"

namespace nobra::addons {

namespace {

constexpr char kDefaultTitle[] = "Nobra";

using Respond = std::function<void(Result<Json>)>;

// What an open panel needs once the user is done with it. Allocated in open_panel, carried as the
// signal's user data and deleted in on_open_response.
struct PendingOpen {
  Respond respond;
  bool multiple = false;
};

// Answers the page with null, one path or a list of paths, then releases the pending state and the
// panel. It runs from GTK's C code, and noexcept keeps an exception from unwinding through it.
void on_open_response(GtkNativeDialog* panel, gint response, gpointer data) noexcept {
  auto* pending = static_cast<PendingOpen*>(data);
  Json answer(nullptr);
  if (response == GTK_RESPONSE_ACCEPT) {
    Json paths = Json::array();
    GSList* files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(panel));
    for (GSList* item = files; item; item = item->next) {
      // Files without a local path, such as some remote locations, give null here and are left
      // out.
      if (gchar* path = g_file_get_path(G_FILE(item->data))) {
        paths.push_back(path);
        g_free(path);
      }
    }
    g_slist_free_full(files, g_object_unref);
    // With multiple set, even a single choice is answered as a list: ["/a/b.txt"] rather than
    // "/a/b.txt". If no chosen file has a local path, the answer stays null, the same as for a
    // cancelled panel.
    if (!paths.empty()) answer = pending->multiple ? paths : paths[0];
  }
  pending->respond(std::move(answer));
  delete pending;
  // Drops the reference that gtk_file_chooser_native_new gave to open_panel; nothing else here
  // holds the panel.
  g_object_unref(panel);
}

// Only the OK button counts as true. Cancel, Escape and closing the window arrive as other
// response codes and answer false.
void on_message_response(GtkDialog* dialog, gint response, gpointer data) noexcept {
  auto* respond = static_cast<Respond*>(data);
  (*respond)(Json(response == GTK_RESPONSE_OK));
  delete respond;
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

// A missing kind equals neither literal, so it falls through to info, as does an unknown word.
GtkMessageType message_type(const std::optional<std::string>& kind) {
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  if (kind == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

// Each operation builds a GTK dialog on the main thread, hands the deferred answer to a response
// handler and returns at once. The handler owns that answer from then on and frees it after use.
class DialogAddon final : public Addon {
 public:
  std::string_view name() const override { return "dialog"; }

  Status init(AppHandle&, ShellHost& host) override {
    host_ = &host;
    return {};
  }

  void register_operations(commands::CommandTable& t) override {
    using namespace commands::registering;
    t.add("open", Runs::kMain,
          [this](const args::ArgReader& a, commands::Call& call) { return open_panel(a, call); });
    // Both operations share one handler; the captured flag decides the buttons and whether the
    // choice is reported.
    for (bool confirm : {true, false}) {
      t.add(confirm ? "confirm" : "message", Runs::kMain,
            bind_args(
                [this, confirm](commands::Call& call, const Text& message,
                                const std::optional<Text>& title, const std::optional<Text>& kind) {
                  // The null returned after this is not the page's answer, which comes from the
                  // dialog's response.
                  message_dialog(call, message, title, kind, confirm);
                  return Json(nullptr);
                },
                required<Text>("message"), optional<Text>("title"), optional<Text>("kind")));
    }
  }

 private:
  // Looks the window up anew for each call. If no window has the label, the result is null and the
  // dialog opens without a parent.
  GtkWindow* parent_of(const commands::Call& call) const {
    WebWindow* window = host_->find_window(call.window_label);
    return window ? window->gtk_window() : nullptr;
  }

  Result<Json> open_panel(const args::ArgReader& a, commands::Call& call) {
    // Options are checked before any panel exists, so a bad option is reported immediately with
    // nothing to clean up. Leaving them out means an empty object.
    auto options = read_open_options(a.all().value("options", Json::object()));
    if (!options) return a.invalid("options", options.error());
    GtkFileChooserAction action =
        options->directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    // The caller owns this object, unlike a widget that GTK keeps alive as a toplevel, so the
    // reference is held until the response handler releases it.
    GtkFileChooserNative* panel =
        gtk_file_chooser_native_new(options->title ? options->title->c_str() : nullptr,
                                    parent_of(call), action, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(panel);
    gtk_file_chooser_set_select_multiple(chooser, options->multiple);
    for (const auto& filter : options->filters) {
      GtkFileFilter* gtk_filter = gtk_file_filter_new();
      gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
      for (const auto& pattern : filter.patterns) {
        gtk_file_filter_add_pattern(gtk_filter, pattern.c_str());
      }
      gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
    }
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(panel), TRUE);
    // From here on the answer belongs to the response handler. It is connected before the panel is
    // shown, so no response can be missed.
    auto* pending = new PendingOpen{call.answer_later(), options->multiple};
    g_signal_connect(panel, "response", G_CALLBACK(on_open_response), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(panel));
    return Json(nullptr);
  }

  void message_dialog(commands::Call& call, const std::string& message,
                      const std::optional<std::string>& title,
                      const std::optional<std::string>& kind, bool confirm) {
    GtkWindow* parent = parent_of(call);
    // The message goes through "%s" so that a percent sign in it, as in "50% done", is shown as
    // text and not read as a format.
    GtkWidget* dialog = gtk_message_dialog_new(
        parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        message_type(kind), GTK_BUTTONS_NONE, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.value_or(kDefaultTitle).c_str());
    if (confirm) gtk_dialog_add_button(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    Respond respond = call.answer_later();
    if (!confirm) {
      // A message answers nothing but its closing.
      respond = [inner = std::move(respond)](Result<Json>) { inner(Json(nullptr)); };
    }
    // The signal carries a plain pointer, so the callable is moved to the heap;
    // on_message_response deletes it.
    g_signal_connect(dialog, "response", G_CALLBACK(on_message_response),
                     new Respond(std::move(respond)));
    gtk_widget_show(dialog);
  }

  ShellHost* host_ = nullptr;
};

}  // namespace

// Turns an extension into a glob that ignores ASCII case: "png", ".png" and "*.png" all become
// "*.[pP][nN][gG]", and "mp3" becomes "*.[mM][pP]3". An empty extension or "*" matches every file.
std::string extension_pattern(std::string_view extension) {
  if (extension.starts_with("*.")) extension.remove_prefix(2);
  if (extension.starts_with(".")) extension.remove_prefix(1);
  if (extension == "*" || extension.empty()) return "*";
  std::string pattern = "*.";
  for (char c : extension) {
    if (g_ascii_isalpha(c)) {
      pattern += '[';
      pattern += g_ascii_tolower(c);
      pattern += g_ascii_toupper(c);
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      pattern += '[';  // a literal character, not a wildcard
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

// Checks the page's options and converts them for open_panel. The first bad flag or filter ends
// the reading with an error, so a partly read result is not returned.
Result<OpenPanelOptions> read_open_options(const Json& options) {
  if (!options.is_object()) return make_error("the options must be an object");
  OpenPanelOptions read;
  // An absent or null flag leaves the default in place; any other value that is not a boolean is
  // an error, so the string "true" is refused.
  auto flag = [&](const char* key, bool& out) -> Status {
    if (!options.contains(key) || options[key].is_null()) return {};
    if (!options[key].is_boolean()) return make_error(std::string(key) + " must be a boolean");
    out = options[key].get<bool>();
    return {};
  };
  if (Status s = flag("multiple", read.multiple); !s) return std::move(s).take_error();
  if (Status s = flag("directory", read.directory); !s) return std::move(s).take_error();
  // Unlike the flags, a title of the wrong type is ignored rather than refused.
  if (options.contains("title") && options["title"].is_string()) {
    read.title = options["title"].get<std::string>();
  }
  if (!options.contains("filters") || options["filters"].is_null()) return read;
  if (!options["filters"].is_array()) return make_error("filters must be a list");
  for (const auto& filter : options["filters"]) {
    // Both keys are required, but the list of extensions may be empty, which gives a filter
    // without patterns.
    if (!filter.is_object() || !filter.contains("name") || !filter["name"].is_string() ||
        !filter.contains("extensions") || !filter["extensions"].is_array()) {
      return make_error("a filter needs a name and a list of extensions");
    }
    FileFilter read_filter{filter["name"].get<std::string>(), {}};
    for (const auto& extension : filter["extensions"]) {
      if (!extension.is_string()) return make_error("an extension must be a string");
      // Converted here, so open_panel can hand the patterns to GTK unchanged.
      read_filter.patterns.push_back(extension_pattern(extension.get<std::string>()));
    }
    read.filters.push_back(std::move(read_filter));
  }
  return read;
}

std::unique_ptr<Addon> dialog() { return std::make_unique<DialogAddon>(); }

}  // namespace nobra::addons
