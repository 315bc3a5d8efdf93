// Scrolling a list while something is dragged near its edge: faster the closer to the edge.

export const AUTO_SCROLL_ZONE = 32;
export const AUTO_SCROLL_MAX_STEP = 14;

/**
 * The pixels to scroll this animation frame for a pointer at `position` between the list's
 * `start` and `end` edges: negative towards the start, positive towards the end, 0 outside the
 * edge zones.
 */
export function autoScrollStep(position: number, start: number, end: number): number {
  const step = (distance: number) =>
    Math.ceil((1 - distance / AUTO_SCROLL_ZONE) * AUTO_SCROLL_MAX_STEP);
  const fromStart = position - start;
  const fromEnd = end - position;
  if (fromStart < 0 || fromEnd < 0) return 0;
  if (fromStart < AUTO_SCROLL_ZONE && fromStart <= fromEnd) return -step(fromStart);
  if (fromEnd < AUTO_SCROLL_ZONE) return step(fromEnd);
  return 0;
}

/** A drag starts once the pointer moved this far from where it was pressed. */
export const DRAG_START_DISTANCE = 6;

export const movedPastDragStart = (dx: number, dy: number, distance = DRAG_START_DISTANCE) =>
  Math.hypot(dx, dy) >= distance;
