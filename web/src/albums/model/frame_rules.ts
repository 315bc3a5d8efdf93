// How frames on a spread may be moved and resized, and how a photo's crop follows its frame.
import { autoCropRect, clamp } from "./crop";
import { COVER_BLEED_IN } from "./templates";
import type { CropAspectId, FrameCrop, Rect } from "./types";

export const MIN_FRAME_SIZE = 0.08;
export const SNAP_THRESHOLD = 0.014;
export const MIN_ZOOM = 0.25;
export const MAX_ZOOM = 4;
/** Pixels per inch below which a photo prints soft. */
export const MIN_PRINT_PPI = 200;
/** Frame widths are given in units of which this many make the page's width. */
export const PAGE_WIDTH_UNITS = 900;

export const CROP_ASPECT_OPTIONS: { id: CropAspectId; label: string }[] = [
  { id: "original", label: "Original" },
  { id: "1:1", label: "1:1" },
  { id: "4:5", label: "4:5" },
  { id: "3:2", label: "3:2" },
  { id: "16:9", label: "16:9" },
  { id: "free", label: "Free" },
];

export type ResizeHandle =
  | "move"
  | "edge-n"
  | "edge-s"
  | "edge-e"
  | "edge-w"
  | "corner-nw"
  | "corner-ne"
  | "corner-sw"
  | "corner-se";

export const spreadAspect = (width: number, height: number) => (2 * width) / height;
export const pageAspect = (width: number, height: number) => width / height;
export const aspectOf = (width: number, height: number) => width / height;
export const aspectRatioStyle = (width: number, height: number) => `${width} / ${height}`;
export const sizeIn = (width: number, height: number) => ({ width, height });
export const sizeWithBleedIn = (width: number, height: number) => ({
  width: width + COVER_BLEED_IN,
  height: height + COVER_BLEED_IN,
});

export function clampFrameBounds(rect: Rect): Rect {
  const w = clamp(rect.w, MIN_FRAME_SIZE, 1);
  const h = clamp(rect.h, MIN_FRAME_SIZE, 1);
  return { x: clamp(rect.x, 0, 1 - w), y: clamp(rect.y, 0, 1 - h), w, h };
}

export const halfToPageRect = (rect: Rect) =>
  clampFrameBounds({ ...rect, x: rect.x * 2, w: rect.w * 2 });

export const isInLeftHalf = (rect: Rect) => rect.x + rect.w <= 0.500101;

/** Cover frames in page coordinates; older covers were laid on a whole spread. */
export function coverFrameBounds(
  spread: { isCover?: boolean; coverPageCoords?: boolean },
  rect: Rect,
): Rect {
  if (!spread.isCover) return rect;
  if (spread.coverPageCoords && !isInLeftHalf(rect)) return rect;
  return halfToPageRect(rect);
}

export function boundsToStyle(rect: Rect) {
  return {
    position: "absolute" as const,
    left: `${rect.x * 100}%`,
    top: `${rect.y * 100}%`,
    width: `${rect.w * 100}%`,
    height: `${rect.h * 100}%`,
  };
}

export const rectAspectOnScreen = (rect: Rect, pageAspectValue: number) =>
  rect.h <= 0 ? 1 : (rect.w / rect.h) * pageAspectValue;

export function fitRectToAspect(rect: Rect, width: number, height: number): Rect {
  const target = width / height;
  const centreX = rect.x + rect.w / 2;
  const centreY = rect.y + rect.h / 2;
  let { w, h } = rect;
  if (w / h > target) w = h * target;
  else h = w / target;
  w = Math.max(MIN_FRAME_SIZE, w);
  h = Math.max(MIN_FRAME_SIZE, h);
  return clampFrameBounds({ x: centreX - w / 2, y: centreY - h / 2, w, h });
}

export function cropAspectValue(
  aspect: string,
  photo?: { width?: unknown; height?: unknown } | null,
): number | null {
  switch (aspect) {
    case "1:1":
      return 1;
    case "4:5":
      return 0.8;
    case "3:2":
      return 1.5;
    case "16:9":
      return 16 / 9;
    case "original": {
      const width = photo?.width;
      const height = photo?.height;
      if (typeof width === "number" && typeof height === "number" && width > 0 && height > 0) {
        return width / height;
      }
      return null;
    }
    default:
      return null;
  }
}

interface FrameLike {
  id: string;
  bounds?: Rect;
}

const otherBounds = (frameId: string, frames: readonly FrameLike[]) =>
  frames.filter((frame) => frame.id !== frameId && frame.bounds).map((frame) => frame.bounds!);

const SNAPS_LEFT: ResizeHandle[] = ["move", "edge-w", "corner-nw", "corner-sw"];
const SNAPS_RIGHT: ResizeHandle[] = ["edge-e", "corner-ne", "corner-se"];
const SNAPS_TOP: ResizeHandle[] = ["move", "edge-n", "corner-nw", "corner-ne"];
const SNAPS_BOTTOM: ResizeHandle[] = ["edge-s", "corner-sw", "corner-se"];

const firstWithin = (value: number, lines: number[], threshold: number) =>
  lines.find((line) => Math.abs(value - line) <= threshold);

export function snapRectToEdges(
  rect: Rect,
  frameId: string,
  frames: readonly FrameLike[],
  handle: ResizeHandle,
  threshold = SNAP_THRESHOLD,
): Rect {
  const others = otherBounds(frameId, frames);
  const xLines = [0, 1, ...others.flatMap((other) => [other.x, other.x + other.w])];
  const yLines = [0, 1, ...others.flatMap((other) => [other.y, other.y + other.h])];
  let { x, y, w, h } = rect;
  if (SNAPS_LEFT.includes(handle)) {
    const line = firstWithin(x, xLines, threshold);
    if (line !== undefined) {
      w += x - line;
      x = line;
    }
  }
  if (SNAPS_RIGHT.includes(handle)) {
    const line = firstWithin(x + w, xLines, threshold);
    if (line !== undefined) w = line - x;
  }
  if (SNAPS_TOP.includes(handle)) {
    const line = firstWithin(y, yLines, threshold);
    if (line !== undefined) {
      h += y - line;
      y = line;
    }
  }
  if (SNAPS_BOTTOM.includes(handle)) {
    const line = firstWithin(y + h, yLines, threshold);
    if (line !== undefined) h = line - y;
  }
  return clampFrameBounds({ x, y, w, h });
}

const PUSH_PASSES = 6;

function pushedOnce(rect: Rect, other: Rect, handle: ResizeHandle): Rect {
  const overlapW = Math.min(rect.x + rect.w, other.x + other.w) - Math.max(rect.x, other.x);
  const overlapH = Math.min(rect.y + rect.h, other.y + other.h) - Math.max(rect.y, other.y);
  if (!(overlapW > 0 && overlapH > 0)) return rect;
  const centreX = rect.x + rect.w / 2;
  const centreY = rect.y + rect.h / 2;
  const otherCentreX = other.x + other.w / 2;
  const otherCentreY = other.y + other.h / 2;
  if (handle === "move") {
    if (overlapW < overlapH) {
      const x = centreX < otherCentreX ? other.x - rect.w : other.x + other.w;
      return clampFrameBounds({ ...rect, x });
    }
    const y = centreY < otherCentreY ? other.y - rect.h : other.y + other.h;
    return clampFrameBounds({ ...rect, y });
  }
  if (overlapW <= overlapH) {
    if (centreX <= otherCentreX) {
      return clampFrameBounds({ ...rect, w: Math.max(MIN_FRAME_SIZE, other.x - rect.x) });
    }
    const right = rect.x + rect.w;
    const otherRight = other.x + other.w;
    return clampFrameBounds({
      ...rect,
      x: otherRight,
      w: Math.max(MIN_FRAME_SIZE, right - otherRight),
    });
  }
  if (centreY <= otherCentreY) {
    return clampFrameBounds({ ...rect, h: Math.max(MIN_FRAME_SIZE, other.y - rect.y) });
  }
  const bottom = rect.y + rect.h;
  const otherBottom = other.y + other.h;
  return clampFrameBounds({
    ...rect,
    y: otherBottom,
    h: Math.max(MIN_FRAME_SIZE, bottom - otherBottom),
  });
}

const sameRect = (a: Rect, b: Rect) => a.x === b.x && a.y === b.y && a.w === b.w && a.h === b.h;

export function pushOutOfOtherFrames(
  rect: Rect,
  frameId: string,
  frames: readonly FrameLike[],
  handle: ResizeHandle,
): Rect {
  const others = otherBounds(frameId, frames);
  let current = clampFrameBounds(rect);
  for (let pass = 0; pass < PUSH_PASSES; pass++) {
    const before = current;
    for (const other of others) current = pushedOnce(current, other, handle);
    if (sameRect(before, current)) break;
  }
  return current;
}

export function constrainFrameRect(
  rect: Rect,
  frameId: string,
  frames: readonly FrameLike[],
  handle: ResizeHandle,
  snapHandle: ResizeHandle = handle === "move" ? "move" : "corner-se",
): Rect {
  const pushed = pushOutOfOtherFrames(rect, frameId, frames, handle);
  const snapped = snapRectToEdges(pushed, frameId, frames, snapHandle);
  return clampFrameBounds(pushOutOfOtherFrames(snapped, frameId, frames, handle));
}

/** The crop after its frame went from `before` to `after`: zoom follows the growth, pan nudges. */
export function adjustCropForResize(
  before: Rect,
  after: Rect,
  crop: FrameCrop,
  handle: ResizeHandle = "corner-se",
): FrameCrop {
  if (crop.fit === "fit") return crop;
  const sx = after.w / Math.max(before.w, 0.000001);
  const sy = after.h / Math.max(before.h, 0.000001);
  const factor =
    handle === "edge-n" || handle === "edge-s"
      ? sy
      : handle === "edge-e" || handle === "edge-w"
        ? sx
        : Math.max(sx, sy);
  const z = crop.zoom;
  const zoom = clamp(z * factor, MIN_ZOOM, MAX_ZOOM);
  let { panX, panY } = crop;
  switch (handle) {
    case "edge-s":
      panY += (1 - sy) * 0.12 * z;
      break;
    case "edge-n":
      panY -= (1 - sy) * 0.12 * z;
      break;
    case "edge-e":
      panX += (1 - sx) * 0.12 * z;
      break;
    case "edge-w":
      panX -= (1 - sx) * 0.12 * z;
      break;
    case "move":
      break;
    default: {
      const dx = (after.x + after.w / 2 - (before.x + before.w / 2)) / after.w;
      const dy = (after.y + after.h / 2 - (before.y + before.h / 2)) / after.h;
      panX -= dx * 0.35 * z;
      panY -= dy * 0.35 * z;
    }
  }
  return { ...crop, zoom, panX: clamp(panX, 0, 1), panY: clamp(panY, 0, 1) };
}

/** How far `panX` and `panY` move per pixel dragged in a frame of `width` × `height` pixels. */
export function panStepPerPixel(
  crop: FrameCrop,
  width: number,
  height: number,
  photoAspectValue: number,
): { x: number; y: number } {
  const W = Math.max(width, 1);
  const H = Math.max(height, 1);
  const window = autoCropRect(crop);
  if (window) return { x: window.w / W, y: window.h / H };
  if (crop.fit === "fit" || !(photoAspectValue > 0)) return { x: 1 / W, y: 1 / H };
  const drawnW = Math.max(W, H * photoAspectValue);
  const drawnH = Math.max(H, W / photoAspectValue);
  const z = crop.zoom ? Math.max(crop.zoom, 0.01) : 1;
  const overflowX = (drawnW - W) * z;
  const overflowY = (drawnH - H) * z;
  return {
    x: overflowX >= 1 ? 1 / overflowX : 1 / W,
    y: overflowY >= 1 ? 1 / overflowY : 1 / H,
  };
}

/** Whether a photo prints under the minimum pixels per inch in a frame `frameUnits` wide. */
export function isLowResolutionForFrame(
  photo: { width?: unknown; height?: unknown },
  frameUnits: number,
  albumWidthIn: number,
): boolean {
  const { width, height } = photo;
  if (typeof width !== "number" || typeof height !== "number" || !(width > 0) || !(height > 0)) {
    return false;
  }
  if (!(frameUnits > 0) || !(albumWidthIn > 0)) return false;
  const printedIn = (albumWidthIn * frameUnits) / PAGE_WIDTH_UNITS;
  return width / printedIn < MIN_PRINT_PPI;
}
