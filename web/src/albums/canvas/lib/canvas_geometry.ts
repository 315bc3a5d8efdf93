// Sizes and pointer maths of the spread canvas: how large the spread is drawn, how a drag
// becomes a pan, a resize or a zoom.
import { clamp, MIN_FRAME_SIZE, type Rect, type ResizeHandle } from "../../model";

/** Room the canvas keeps around the spread: side margins, and the bars above and below. */
const SIDE_ROOM = 64;
const HEIGHT_ROOM = 134;
const MIN_DRAWING_WIDTH = 240;

/** The spread's drawn width in a viewport of inner size `width` × `height`. */
export function drawingWidth(width: number, height: number, aspect: number): number {
  return Math.max(
    MIN_DRAWING_WIDTH,
    Math.floor(Math.min(width - SIDE_ROOM, (height - HEIGHT_ROOM) * aspect)),
  );
}

const GHOST_WIDTH = 132;

/** The drag picture's size for a frame of on-screen aspect `aspect` (width over height). */
export function dragGhostSize(aspect: number): { width: number; height: number } {
  const r = aspect > 0 && Number.isFinite(aspect) ? aspect : 1;
  const width = r >= 1 ? GHOST_WIDTH : Math.round(GHOST_WIDTH * Math.max(r, 0.55));
  return { width, height: Math.round(width / Math.max(r, 0.4)) };
}

/** A second press this soon and this near the first resets the photo's crop. */
export const DOUBLE_PRESS_MS = 400;
export const DOUBLE_PRESS_PX = 10;

export interface Press {
  at: number;
  x: number;
  y: number;
}

export const isDoublePress = (first: Press | null, second: Press) =>
  !!first &&
  second.at - first.at <= DOUBLE_PRESS_MS &&
  Math.hypot(second.x - first.x, second.y - first.y) <= DOUBLE_PRESS_PX;

/** Dragging further than this outside its frame turns a pan or move into a swap. */
export const SWAP_DISTANCE_PX = 12;

export function isOutside(rect: DOMRectReadOnly | Rect, x: number, y: number, by: number) {
  const left = "left" in rect ? rect.left : rect.x;
  const top = "top" in rect ? rect.top : rect.y;
  const width = "width" in rect ? rect.width : rect.w;
  const height = "height" in rect ? rect.height : rect.h;
  return x < left - by || x > left + width + by || y < top - by || y > top + height + by;
}

/** A pan position moved by `pixels` at `step` per pixel, the photo following the pointer. */
export const pannedBy = (start: number, pixels: number, step: number) =>
  clamp(start - pixels * step, 0, 1);

/** A frame moved by a fraction of the spread, kept on the spread. */
export function movedRect(start: Rect, dx: number, dy: number): Rect {
  return {
    ...start,
    x: clamp(start.x + dx, 0, 1 - start.w),
    y: clamp(start.y + dy, 0, 1 - start.h),
  };
}

/**
 * A frame resized from one of its handles by a fraction of the spread. Edges move one side;
 * corners move two and, given `aspect` (width over height in spread fractions), keep it by
 * fitting inside the dragged rectangle from the fixed corner.
 */
export function resizedRect(
  start: Rect,
  handle: ResizeHandle,
  dx: number,
  dy: number,
  aspect: number | null = null,
): Rect {
  if (handle === "move") return movedRect(start, dx, dy);
  const west = handle === "edge-w" || handle === "corner-nw" || handle === "corner-sw";
  const east = handle === "edge-e" || handle === "corner-ne" || handle === "corner-se";
  const north = handle === "edge-n" || handle === "corner-nw" || handle === "corner-ne";
  const south = handle === "edge-s" || handle === "corner-sw" || handle === "corner-se";
  const right = start.x + start.w;
  const bottom = start.y + start.h;
  // The dragged sides, kept on the spread and at least the smallest frame away from the fixed ones.
  let left = west ? clamp(start.x + dx, 0, right - MIN_FRAME_SIZE) : start.x;
  let top = north ? clamp(start.y + dy, 0, bottom - MIN_FRAME_SIZE) : start.y;
  let newRight = east ? clamp(right + dx, start.x + MIN_FRAME_SIZE, 1) : right;
  let newBottom = south ? clamp(bottom + dy, start.y + MIN_FRAME_SIZE, 1) : bottom;
  const corner = (west || east) && (north || south);
  if (corner && aspect && aspect > 0) {
    let w = newRight - left;
    let h = newBottom - top;
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    if (w < MIN_FRAME_SIZE) [w, h] = [MIN_FRAME_SIZE, MIN_FRAME_SIZE / aspect];
    if (h < MIN_FRAME_SIZE) [w, h] = [MIN_FRAME_SIZE * aspect, MIN_FRAME_SIZE];
    if (west) left = newRight - w;
    else newRight = left + w;
    if (north) top = newBottom - h;
    else newBottom = top + h;
  }
  const w = newRight - left;
  const h = newBottom - top;
  return { x: clamp(left, 0, 1 - w), y: clamp(top, 0, 1 - h), w, h };
}

/** The zoom a pinch step gives: exp(−deltaY × sensitivity), at most `largestStep` either way. */
export function wheelZoomFactor(deltaY: number, sensitivity: number, largestStep: number) {
  return clamp(Math.exp(-deltaY * sensitivity), 1 - largestStep, 1 + largestStep);
}

export interface ZoomPan {
  zoom: number;
  panX: number;
  panY: number;
}

/**
 * Zoomed by `factor` around `point` (relative to the viewport's centre, in screen pixels) so the
 * spot under it stays put; the zoom kept within `min` .. `max`.
 */
export function zoomedAround(
  view: ZoomPan,
  factor: number,
  point: { x: number; y: number },
  min: number,
  max: number,
): ZoomPan {
  const zoom = clamp(view.zoom * factor, min, max);
  const applied = zoom / view.zoom;
  return {
    zoom,
    panX: point.x - (point.x - view.panX) * applied,
    panY: point.y - (point.y - view.panY) * applied,
  };
}
