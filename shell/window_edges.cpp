/*
 * Turns the outer pixels of a window into resize handles. allow_edge_resizing connects two
 * handlers to the content widget and gives both the same EdgeWatch. On a press or a move they ask
 * edge_of, which rules out windows that cannot be resized, converts the point to window
 * coordinates and leaves the geometry to resize_edge_at. A hit starts the resize drag or sets the
 * cursor; without one the event goes on to the page.
 */
#include "shell/window_edges.h"

#include <gtk/gtk.h>

namespace nobra {

namespace {

// edge_of casts a ResizeEdge straight to GdkWindowEdge, so the numbers must agree; reordering the
// enum would send drags the wrong way.
static_assert(static_cast<int>(ResizeEdge::kNorthWest) == GDK_WINDOW_EDGE_NORTH_WEST &&
              static_cast<int>(ResizeEdge::kEast) == GDK_WINDOW_EDGE_EAST &&
              static_cast<int>(ResizeEdge::kSouthEast) == GDK_WINDOW_EDGE_SOUTH_EAST);

const char* cursor_name(GdkWindowEdge edge) {
  switch (edge) {
    case GDK_WINDOW_EDGE_NORTH_WEST:
      return "nw-resize";
    case GDK_WINDOW_EDGE_NORTH:
      return "n-resize";
    case GDK_WINDOW_EDGE_NORTH_EAST:
      return "ne-resize";
    case GDK_WINDOW_EDGE_WEST:
      return "w-resize";
    case GDK_WINDOW_EDGE_EAST:
      return "e-resize";
    case GDK_WINDOW_EDGE_SOUTH_WEST:
      return "sw-resize";
    case GDK_WINDOW_EDGE_SOUTH:
      return "s-resize";
    case GDK_WINDOW_EDGE_SOUTH_EAST:
      return "se-resize";
  }
  return "default";
}

// Where in the window an event on the content lies, as an edge; nothing when the window cannot be
// resized there (maximized, full screen, tiled or fixed in size).
std::optional<GdkWindowEdge> edge_of(GtkWindow* window, GtkWidget* content, double x, double y) {
  if (!gtk_window_get_resizable(window)) return std::nullopt;
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (!surface) return std::nullopt;
  constexpr int kFixed = GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN |
                         GDK_WINDOW_STATE_TILED | GDK_WINDOW_STATE_ICONIFIED;
  if (gdk_window_get_state(surface) & kFixed) return std::nullopt;
  int window_x = 0, window_y = 0;
  // The bands are measured on the window, not the content: with the content 10 pixels in from the
  // left, its x of 3 is window x 13, outside the band. The cast drops fractions, so 5.9 counts as
  // 5 and is still in the 6 pixel band.
  if (!gtk_widget_translate_coordinates(content, GTK_WIDGET(window), static_cast<int>(x),
                                        static_cast<int>(y), &window_x, &window_y)) {
    return std::nullopt;
  }
  auto edge = resize_edge_at(window_x, window_y, gtk_widget_get_allocated_width(GTK_WIDGET(window)),
                             gtk_widget_get_allocated_height(GTK_WIDGET(window)));
  if (!edge) return std::nullopt;
  return static_cast<GdkWindowEdge>(*edge);
}

struct EdgeWatch {
  GtkWindow* window = nullptr;
  GtkWidget* content = nullptr;
  bool cursor_set = false;  // the content's cursor is ours, not the page's
};

gboolean on_press(GtkWidget*, GdkEventButton* event, gpointer data) noexcept {
  auto* watch = static_cast<EdgeWatch*>(data);
  // A double click also arrives as an extra GDK_2BUTTON_PRESS event; only the plain press may
  // start a drag.
  if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return FALSE;
  auto edge = edge_of(watch->window, watch->content, event->x, event->y);
  if (!edge) return FALSE;
  gtk_window_begin_resize_drag(watch->window, *edge, static_cast<gint>(event->button),
                               static_cast<gint>(event->x_root), static_cast<gint>(event->y_root),
                               event->time);
  return TRUE;
}

gboolean on_motion(GtkWidget*, GdkEventMotion* event, gpointer data) noexcept {
  auto* watch = static_cast<EdgeWatch*>(data);
  GdkWindow* surface = gtk_widget_get_window(watch->content);
  if (!surface) return FALSE;
  auto edge = edge_of(watch->window, watch->content, event->x, event->y);
  if (!edge) {
    if (watch->cursor_set) {
      // Back to the default; the page sets its own again as soon as it changes.
      gdk_window_set_cursor(surface, nullptr);
      watch->cursor_set = false;
    }
    return FALSE;
  }
  GdkCursor* cursor = gdk_cursor_new_from_name(gdk_window_get_display(surface), cursor_name(*edge));
  gdk_window_set_cursor(surface, cursor);
  // gdk_window_set_cursor keeps its own reference; the cursor is null when the name is not found.
  if (cursor) g_object_unref(cursor);
  watch->cursor_set = true;
  return TRUE;  // the band belongs to the frame: the page sees no hover there
}

}  // namespace

std::optional<ResizeEdge> resize_edge_at(int x, int y, int width, int height) {
  if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
  const bool left = x < kResizeBorder, right = x >= width - kResizeBorder;
  const bool top = y < kResizeBorder, bottom = y >= height - kResizeBorder;
  if (!left && !right && !top && !bottom) return std::nullopt;
  // Near a corner, either edge's band resizes both ways.
  const bool near_left = x < kResizeCorner, near_right = x >= width - kResizeCorner;
  const bool near_top = y < kResizeCorner, near_bottom = y >= height - kResizeCorner;
  // At 800 by 600, (10, 2) is in the top band and within 16 of the left side, so north-west; (20,
  // 2) is plain north; (10, 10) lies in no band and has already been turned away.
  const bool north = top || ((left || right) && near_top);
  const bool south = bottom || ((left || right) && near_bottom);
  const bool west = left || ((top || bottom) && near_left);
  const bool east = right || ((top || bottom) && near_right);
  // Corners go first, or a diagonal would be taken for one side. Where opposite bands overlap in a
  // tiny window, west wins over east and north over south.
  if (north && west) return ResizeEdge::kNorthWest;
  if (north && east) return ResizeEdge::kNorthEast;
  if (south && west) return ResizeEdge::kSouthWest;
  if (south && east) return ResizeEdge::kSouthEast;
  if (north) return ResizeEdge::kNorth;
  if (south) return ResizeEdge::kSouth;
  if (west) return ResizeEdge::kWest;
  return ResizeEdge::kEast;
}

// Call once per content: a second call would store a new watch under the same key and free the
// first while its handlers still point to it. The window is a plain pointer and must stay valid
// while the content gets events.
void allow_edge_resizing(GtkWindow* window, GtkWidget* content) {
  auto* watch = new EdgeWatch{window, content, false};
  gtk_widget_add_events(content, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK);
  g_signal_connect(content, "button-press-event", G_CALLBACK(on_press), watch);
  g_signal_connect(content, "motion-notify-event", G_CALLBACK(on_motion), watch);
  // The watch lives as long as the content.
  g_object_set_data_full(G_OBJECT(content), "nobra-edge-watch", watch,
                         [](gpointer data) { delete static_cast<EdgeWatch*>(data); });
}

}  // namespace nobra
