/*
 * Shows the desktop's native chooser for files or a folder and reports the outcome through a
 * callback. show_file_panel() returns while the panel is still open; the chooser and the callback
 * wait in a heap-allocated PendingPanel until on_response() delivers the answer and frees both.
 */
#include "shell/file_panels.h"

#include "base/log.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <exception>

namespace nobra {

namespace {

struct PendingPanel {
  GtkFileChooserNative* chooser = nullptr;
  std::function<void(PanelAnswer)> done;
};

// Entries without a local path are skipped, so the result can be shorter than the selection. The
// list and its file references belong to the caller of GTK and are freed here.
std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
  std::vector<std::string> out;
  GSList* files = gtk_file_chooser_get_files(chooser);
  for (GSList* it = files; it; it = it->next) {
    if (char* path = g_file_get_path(G_FILE(it->data))) {
      out.emplace_back(path);
      g_free(path);
    }
  }
  g_slist_free_full(files, g_object_unref);
  return out;
}

// GTK calls this from C code, which an exception must not cross. Anything thrown by the callback
// is logged instead, and the cleanup at the end still runs.
void on_response(GtkNativeDialog* dialog, gint response, gpointer data) noexcept {
  auto* pending = static_cast<PendingPanel*>(data);
  try {
    // Stays without a value on any response but accept, which is how a cancelled panel differs
    // from an empty selection.
    std::optional<std::vector<std::string>> answer;
    if (response == GTK_RESPONSE_ACCEPT) answer = chosen_paths(GTK_FILE_CHOOSER(dialog));
    pending->done(std::move(answer));
  } catch (const std::exception& e) {
    log("file_panels", "answer failed: ", e.what());
  } catch (...) {
    log("file_panels", "answer failed");
  }
  g_object_unref(pending->chooser);
  delete pending;
}

void add_filters(GtkFileChooser* chooser, const std::vector<DialogFilter>& filters) {
  for (const auto& filter : filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtk_filter, extension_pattern(extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
  }
}

}  // namespace

// Builds a glob that ignores ASCII case by giving each letter a two-way set: "pdf" becomes
// "*.[pP][dD][fF]" and "7z" becomes "*.7[zZ]". Digits and non-ASCII bytes pass through unchanged.
std::string extension_pattern(const std::string& extension) {
  std::string out = "*.";
  for (unsigned char c : extension) {
    if (g_ascii_isalpha(c)) {
      out += '[';
      out += static_cast<char>(g_ascii_tolower(c));
      out += static_cast<char>(g_ascii_toupper(c));
      out += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      // Taken literally, never as part of the glob.
      out += '[';
      out += static_cast<char>(c);
      out += ']';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void show_file_panel(const FilePanel& panel, GtkWindow* parent,
                     std::function<void(PanelAnswer)> done) {
  const bool folder = panel.kind == FilePanel::Kind::kChooseFolder;
  const char* title = folder ? "Choose Folder" : (panel.multiple ? "Open Files" : "Open File");
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      title, parent, folder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
      folder ? "_Choose" : "_Open", "_Cancel");
  if (!chooser) {
    // On this path the callback runs before show_file_panel() returns.
    done(make_error("no file chooser"));
    return;
  }
  auto* file_chooser = GTK_FILE_CHOOSER(chooser);
  gtk_file_chooser_set_local_only(file_chooser, TRUE);
  // A folder panel ignores both the multiple flag and the filters.
  gtk_file_chooser_set_select_multiple(file_chooser, !folder && panel.multiple);
  if (!folder) add_filters(file_chooser, panel.filters);
  // Modal only with a parent, as there is otherwise no window to block.
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), parent != nullptr);

  auto* pending = new PendingPanel{chooser, std::move(done)};
  g_signal_connect(chooser, "response", G_CALLBACK(on_response), pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

}  // namespace nobra
