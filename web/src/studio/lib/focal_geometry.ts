// Framing a picture inside the hero or band: where it is drawn for a focal point and zoom, and
// the focal point a drag leads to. Sizes are in pixels; focal points in the picture's own 0..1.
import type { FocalPoint } from "./portfolio_items";

export const DEFAULT_FOCAL: FocalPoint = { x: 0.5, y: 0.5 };
export const MIN_HERO_ZOOM = 1;
export const MAX_HERO_ZOOM = 3;

export function clampUnit(value: unknown): number {
  if (typeof value !== "number" || !Number.isFinite(value)) return 0;
  return Math.min(1, Math.max(0, value));
}

export function clampHeroZoom(value: unknown): number {
  if (typeof value !== "number" || !Number.isFinite(value)) return 1;
  return Math.min(MAX_HERO_ZOOM, Math.max(MIN_HERO_ZOOM, value));
}

export interface FrameSizes {
  frameWidth: number;
  frameHeight: number;
  mediaWidth: number;
  mediaHeight: number;
}

export interface MediaRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** One axis: the focal point on the anchor, but no frame edge left uncovered. */
const placed = (frame: number, shown: number, wanted: number) =>
  Math.min(0, Math.max(frame - shown, wanted));

/** Where the picture is drawn; null when a size is unknown (then it simply covers, centred). */
export function coverMediaRect(
  sizes: FrameSizes,
  focal: FocalPoint,
  zoom: number,
  anchor: FocalPoint = DEFAULT_FOCAL,
): MediaRect | null {
  const { frameWidth, frameHeight, mediaWidth, mediaHeight } = sizes;
  if (!(frameWidth > 0 && frameHeight > 0 && mediaWidth > 0 && mediaHeight > 0)) return null;
  const scale = Math.max(frameWidth / mediaWidth, frameHeight / mediaHeight) * clampHeroZoom(zoom);
  const width = mediaWidth * scale;
  const height = mediaHeight * scale;
  return {
    left: placed(frameWidth, width, anchor.x * frameWidth - focal.x * width),
    top: placed(frameHeight, height, anchor.y * frameHeight - focal.y * height),
    width,
    height,
  };
}

/** The point of the picture under the anchor after the pointer moved (dx, dy) since the start. */
export function focalAfterDrag(
  sizes: FrameSizes,
  start: FocalPoint,
  zoom: number,
  dx: number,
  dy: number,
  anchor: FocalPoint = DEFAULT_FOCAL,
): FocalPoint {
  const rect = coverMediaRect(sizes, start, zoom, anchor);
  if (!rect || rect.width <= 0 || rect.height <= 0) {
    return { x: clampUnit(start.x), y: clampUnit(start.y) };
  }
  const left = placed(sizes.frameWidth, rect.width, rect.left + dx);
  const top = placed(sizes.frameHeight, rect.height, rect.top + dy);
  return {
    x: clampUnit((anchor.x * sizes.frameWidth - left) / rect.width),
    y: clampUnit((anchor.y * sizes.frameHeight - top) / rect.height),
  };
}

const LINE_HEIGHT_PX = 16;

/** A wheel's vertical movement in pixels, whatever unit the event reports it in. */
export function wheelDeltaPixels(deltaY: number, deltaMode: number, pageHeight: number): number {
  if (deltaMode === 1) return deltaY * LINE_HEIGHT_PX;
  if (deltaMode === 2) return deltaY * pageHeight;
  return deltaY;
}

export function zoomAfterWheel(zoom: number, deltaPixels: number): number {
  return clampHeroZoom(zoom * Math.pow(1.0015, -deltaPixels));
}
