/*
 * Turns a MenuBar description into a GMenu model and the application actions behind it. The
 * install method builds the whole model first, collecting accelerators on the way, then adds the
 * actions, binds the accelerators and sets the menu bar. Items with an id share one action that
 * carries the id as its parameter and ends in the caller's callback; standard items each have
 * their own action and run on the active window. The actions hold plain pointers to State, so the
 * installer must live as long as they can be activated.
 */
#include "shell/menu_bar.h"

#include "base/log.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <exception>
#include <vector>

namespace nobra {

namespace {

// One action for all items that have an id; the id travels as the action's string parameter.
constexpr const char* kItemAction = "menu-item";

struct StandardActionName {
  StandardAction action;
  const char* name;
  const char* editing_command;  // what the focused page does, for the edit items
};

// Joins the two sides: detailed_action takes the names from here for the menu, and add_actions
// registers the same names. Bindings keep pointers to these entries, which works because the table
// lasts as long as the program.
constexpr StandardActionName kStandardActions[] = {
    {StandardAction::kAbout, "menu-about", nullptr},
    {StandardAction::kQuit, "menu-quit", nullptr},
    {StandardAction::kCloseWindow, "menu-close-window", nullptr},
    {StandardAction::kUndo, "menu-undo", WEBKIT_EDITING_COMMAND_UNDO},
    {StandardAction::kRedo, "menu-redo", WEBKIT_EDITING_COMMAND_REDO},
    {StandardAction::kCut, "menu-cut", WEBKIT_EDITING_COMMAND_CUT},
    {StandardAction::kCopy, "menu-copy", WEBKIT_EDITING_COMMAND_COPY},
    {StandardAction::kPaste, "menu-paste", WEBKIT_EDITING_COMMAND_PASTE},
    {StandardAction::kSelectAll, "menu-select-all", WEBKIT_EDITING_COMMAND_SELECT_ALL},
    {StandardAction::kFullScreen, "menu-full-screen", nullptr},
    {StandardAction::kMinimize, "menu-minimize", nullptr},
    {StandardAction::kMaximize, "menu-maximize", nullptr},
};

const char* action_name(StandardAction action) {
  for (const auto& entry : kStandardActions) {
    if (entry.action == action) return entry.name;
  }
  return nullptr;
}

struct GMenuUnref {
  void operator()(GMenu* menu) const { g_object_unref(menu); }
};
using MenuPtr = std::unique_ptr<GMenu, GMenuUnref>;

// Builds the text by which GMenu names an action and its target. An item with the id "open"
// becomes "app.menu-item::open"; printing through GLib also handles ids that need quoting.
std::string detailed_action(const MenuEntry& entry) {
  if (entry.kind == MenuEntry::Kind::kStandard) {
    return std::string("app.") + action_name(entry.action);
  }
  GVariant* target = g_variant_new_string(entry.id.c_str());
  gchar* detailed =
      g_action_print_detailed_name((std::string("app.") + kItemAction).c_str(), target);
  // A new variant starts with a floating reference; sinking it first gives a real one to release,
  // which frees it.
  g_variant_unref(g_variant_ref_sink(target));
  std::string out(detailed);
  g_free(detailed);
  return out;
}

// Looks at the window's direct child only, so a web view nested inside another container is not
// found and the result is null.
WebKitWebView* web_view_of(GtkWindow* window) {
  if (!window) return nullptr;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
  return child && WEBKIT_IS_WEB_VIEW(child) ? WEBKIT_WEB_VIEW(child) : nullptr;
}

}  // namespace

// What the action callbacks need at activation time. It is filled by the constructor, except for
// `on_item`, which install sets.
struct MenuBarInstaller::State {
  GtkApplication* application = nullptr;
  StandardItemContext context;
  std::function<void(std::string_view)> on_item;
};

namespace {

// Called from GLib's C code, so no exception may leave it. The id passed on points into the
// parameter and is valid during the call; a callback that needs it longer has to copy it.
void on_item_activated(GSimpleAction*, GVariant* parameter, gpointer data) noexcept {
  auto* state = static_cast<MenuBarInstaller::State*>(data);
  try {
    if (state->on_item && parameter) state->on_item(g_variant_get_string(parameter, nullptr));
  } catch (const std::exception& e) {
    log("menu", "item failed: ", e.what());
  } catch (...) {
    log("menu", "item failed");
  }
}

// A standard item, performed on the active window.
struct StandardBinding {
  MenuBarInstaller::State* state;
  const StandardActionName* standard;
};

// The window can be null when none is active; each case that acts on the window checks for that.
void run_standard(MenuBarInstaller::State& state, const StandardActionName& standard) {
  GtkWindow* window = gtk_application_get_active_window(state.application);
  // Edit items go to the page, which applies them to its own focus and selection. Without a web
  // view they do nothing, and they never reach the switch.
  if (standard.editing_command) {
    if (WebKitWebView* view = web_view_of(window)) {
      webkit_web_view_execute_editing_command(view, standard.editing_command);
    }
    return;
  }
  switch (standard.action) {
    case StandardAction::kAbout:
      // The arguments are property names and values ended by a null. The temporary title string
      // lives until the call returns.
      gtk_show_about_dialog(window, "program-name", state.context.product_name.c_str(), "version",
                            state.context.version.c_str(), "title",
                            ("About " + state.context.product_name).c_str(), nullptr);
      break;
    case StandardAction::kQuit:
      if (state.context.quit) state.context.quit();
      break;
    case StandardAction::kCloseWindow:
      if (window) gtk_window_close(window);
      break;
    case StandardAction::kFullScreen:
      if (window) {
        // The state is read from the underlying GDK window, which does not exist before the widget
        // is realized; such a window counts as not full screen.
        GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
        bool full = gdk && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_FULLSCREEN);
        full ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window);
      }
      break;
    case StandardAction::kMinimize:
      if (window) gtk_window_iconify(window);
      break;
    case StandardAction::kMaximize:
      if (window) {
        gtk_window_is_maximized(window) ? gtk_window_unmaximize(window)
                                        : gtk_window_maximize(window);
      }
      break;
    default:
      break;
  }
}

void on_standard_activated(GSimpleAction*, GVariant*, gpointer data) noexcept {
  auto* binding = static_cast<StandardBinding*>(data);
  try {
    run_standard(*binding->state, *binding->standard);
  } catch (const std::exception& e) {
    log("menu", binding->standard->name, " failed: ", e.what());
  }
}

// Must run after `on_item` is set, as install does. The names must match those produced by
// detailed_action, where "app." stands for the application's action map.
void add_actions(GtkApplication* application, MenuBarInstaller::State* state) {
  GActionMap* map = G_ACTION_MAP(application);
  GSimpleAction* item = g_simple_action_new(kItemAction, G_VARIANT_TYPE_STRING);
  g_signal_connect(item, "activate", G_CALLBACK(on_item_activated), state);
  g_action_map_add_action(map, G_ACTION(item));
  // The action map holds its own reference, so the local one is released.
  g_object_unref(item);
  for (const auto& standard : kStandardActions) {
    auto* binding = new StandardBinding{state, &standard};
    GSimpleAction* action = g_simple_action_new(standard.name, nullptr);
    // The destroy callback ties the binding's lifetime to the connection: when the action goes,
    // the binding is deleted with it.
    g_signal_connect_data(
        action, "activate", G_CALLBACK(on_standard_activated), binding,
        +[](gpointer data, GClosure*) noexcept { delete static_cast<StandardBinding*>(data); },
        GConnectFlags{});
    g_action_map_add_action(map, G_ACTION(action));
    g_object_unref(action);
  }
}

// Accelerators are collected while the menus are built and applied later, so an error in a later
// entry leaves the application unchanged.
struct Accel {
  std::string action;
  std::string accelerator;
};

// One submenu as sections: a separator starts the next section.
Result<MenuPtr> build_submenu(const Submenu& submenu, std::vector<Accel>& accels) {
  MenuPtr menu(g_menu_new());
  MenuPtr section(g_menu_new());
  auto close_section = [&] {
    // Empty sections are skipped, so leading, trailing or doubled separators produce no blank
    // group.
    if (g_menu_model_get_n_items(G_MENU_MODEL(section.get())) > 0) {
      g_menu_append_section(menu.get(), nullptr, G_MENU_MODEL(section.get()));
    }
    // The menu keeps its own reference to the appended section, so replacing the pointer here does
    // not destroy it.
    section.reset(g_menu_new());
  };
  for (const auto& entry : submenu.entries) {
    if (entry.kind == MenuEntry::Kind::kSeparator) {
      close_section();
      continue;
    }
    std::string action = detailed_action(entry);
    g_menu_append(section.get(), entry.text.c_str(), action.c_str());
    if (entry.accelerator.empty()) continue;
    // The text is converted and then parsed by GTK as a check, since a name that yields no key
    // would otherwise be bound without effect.
    auto accel = gtk_accelerator_name(entry.accelerator);
    guint key = 0;
    GdkModifierType mods{};
    if (accel) gtk_accelerator_parse(accel->c_str(), &key, &mods);
    if (!accel || key == 0) {
      return make_error("invalid accelerator \"" + entry.accelerator + "\" of menu item \"" +
                        entry.text + "\"");
    }
    // Keeps the action with its target, because the accelerator must trigger this one item and not
    // the shared action in general.
    accels.push_back({std::move(action), *accel});
  }
  // The last section has no separator after it, so it is closed here.
  close_section();
  return menu;
}

}  // namespace

MenuBarInstaller::MenuBarInstaller(GtkApplication* application, StandardItemContext context)
    : application_(application), state_(std::make_unique<State>()) {
  state_->application = application;
  state_->context = std::move(context);
}

// Defined here, where State is complete, as the unique_ptr needs to delete it.
MenuBarInstaller::~MenuBarInstaller() = default;

Status MenuBarInstaller::install(const MenuBar& menu,
                                 std::function<void(std::string_view id)> on_item) {
  MenuPtr bar(g_menu_new());
  std::vector<Accel> accels;
  for (const auto& submenu : menu.submenus) {
    auto built = build_submenu(submenu, accels);
    // Nothing has been handed to the application yet, so a failed install leaves its menu bar and
    // actions as they were.
    if (!built) return std::move(built).take_error();
    g_menu_append_submenu(bar.get(), submenu.title.c_str(), G_MENU_MODEL(built->get()));
  }
  state_->on_item = std::move(on_item);
  add_actions(application_, state_.get());
  for (const auto& accel : accels) {
    // GTK expects a null-terminated list, here with a single entry.
    const char* list[] = {accel.accelerator.c_str(), nullptr};
    gtk_application_set_accels_for_action(application_, accel.action.c_str(), list);
  }
  gtk_application_set_menubar(application_, G_MENU_MODEL(bar.get()));
  return {};
}

// Translates the portable form into GTK's: "Ctrl+Shift+S" becomes "<Primary><Shift>s". Modifier
// names must match exactly, and an unknown one gives no result.
std::optional<std::string> gtk_accelerator_name(std::string_view accelerator) {
  std::string out;
  std::string_view rest = accelerator;
  while (true) {
    auto plus = rest.find('+');
    // The last part is the key; "Ctrl++" names the plus key itself.
    if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
    std::string_view modifier = rest.substr(0, plus);
    if (modifier == "Ctrl" || modifier == "CmdOrCtrl") {
      out += "<Primary>";
    } else if (modifier == "Shift") {
      out += "<Shift>";
    } else if (modifier == "Alt") {
      out += "<Alt>";
    } else {
      return std::nullopt;
    }
    rest = rest.substr(plus + 1);
  }
  if (rest.empty()) return std::nullopt;
  guint key = 0;
  // A single character is looked up by its code and lowered, so "S" and "s" give the same key;
  // Shift has to be written out. Longer text such as "F5" must be a GDK key name.
  if (rest.size() == 1) {
    key = gdk_keyval_to_lower(gdk_unicode_to_keyval(static_cast<unsigned char>(rest[0])));
  } else {
    key = gdk_keyval_from_name(std::string(rest).c_str());
  }
  // An unknown name comes back as GDK_KEY_VoidSymbol, which has a name of its own, so it is ruled
  // out before the name is asked for.
  const char* name = key == GDK_KEY_VoidSymbol || key == 0 ? nullptr : gdk_keyval_name(key);
  if (!name) return std::nullopt;
  return out + name;
}

}  // namespace nobra
