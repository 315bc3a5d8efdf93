// The frame width and height sliders: the rectangle a new size gives a frame.
import {
  clampFrameBounds,
  cropAspectValue,
  isCoverSpread,
  type AlbumSpread,
  type CropAspectId,
  type Rect,
} from "../../model";

export type FrameDimension = "width" | "height";

/** Crop aspects that hold a frame to one shape; "free" and "original" leave it loose. */
export const isFixedAspect = (aspect: CropAspectId) => aspect !== "free" && aspect !== "original";

/**
 * The width over height, in the spread's own fractions, that a fixed crop aspect asks of a
 * frame; null for a loose one. Cover frames are measured on one page, page frames on two.
 */
export function frameFractionAspect(
  spread: Pick<AlbumSpread, "isCover" | "pageRole">,
  aspect: CropAspectId,
  albumWidthIn: number,
  albumHeightIn: number,
): number | null {
  if (!isFixedAspect(aspect)) return null;
  const value = cropAspectValue(aspect);
  const area = ((isCoverSpread(spread) ? 1 : 2) * albumWidthIn) / Math.max(albumHeightIn, 1e-6);
  return value && area > 0 ? value / area : null;
}

/**
 * The frame after one side was set to `size`. A loose frame takes the size and is kept on the
 * page. A frame with a fixed aspect keeps it: the other side follows, the whole rectangle
 * shrinks until it fits the page, and it stays centred where it was.
 */
export function resizedFrameRect(
  bounds: Rect,
  dimension: FrameDimension,
  size: number,
  fractionAspect: number | null,
): Rect {
  if (!fractionAspect) {
    return clampFrameBounds(
      dimension === "width" ? { ...bounds, w: size } : { ...bounds, h: size },
    );
  }
  let w = dimension === "width" ? size : size * fractionAspect;
  let h = dimension === "width" ? size / fractionAspect : size;
  const overflow = Math.max(w, h, 1);
  w /= overflow;
  h /= overflow;
  const centreX = bounds.x + bounds.w / 2;
  const centreY = bounds.y + bounds.h / 2;
  return clampFrameBounds({ x: centreX - w / 2, y: centreY - h / 2, w, h });
}
