// Resizing from the edges of a window that the page draws whole (no system frame): a press within
// a few pixels of an edge or a corner starts the window manager's resize drag (GTK's own where no
// window manager runs), and the pointer shows the resize cursor there. Every other press and
// move reaches the page as before. Main thread only.
#pragma once

#include <optional>

typedef struct _GtkWindow GtkWindow;
typedef struct _GtkWidget GtkWidget;

namespace nobra {

// Width of the band along each edge that resizes, in logical pixels.
inline constexpr int kResizeBorder = 6;
// How far along an edge from a corner the corner's diagonal resize reaches.
inline constexpr int kResizeCorner = 16;

// An edge or corner to resize from, in GdkWindowEdge's order.
enum class ResizeEdge {
  kNorthWest,
  kNorth,
  kNorthEast,
  kWest,
  kEast,
  kSouthWest,
  kSouth,
  kSouthEast
};

// The edge a point lies on, in a window of the given size; nothing when it is inside the bands.
std::optional<ResizeEdge> resize_edge_at(int x, int y, int width, int height);

// Watches `content` (the widget filling `window`) for presses and moves on the edges.
void allow_edge_resizing(GtkWindow* window, GtkWidget* content);

}  // namespace nobra
