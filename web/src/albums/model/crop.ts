// The crop record: how a photo sits in its frame, and the part of the photo a frame shows.
import type { CropFit, FrameCrop, Rect } from "./types";

export const clamp = (value: number, low: number, high: number) =>
  Math.min(high, Math.max(low, value));

export const defaultCrop = (fit: CropFit = "fill"): FrameCrop => ({
  panX: 0.5,
  panY: 0.5,
  zoom: 1,
  fit,
  aspectRatio: "original",
  rotation: 0,
  filter: "original",
  cropScale: 1,
  cropScaleX: 1,
  cropScaleY: 1,
});

const MIN_WINDOW_SIDE = 0.05;

export function hasAutoCropWindow(crop: FrameCrop): boolean {
  if (crop.cropManuallyAdjusted) return false;
  return (crop.cropScaleX ?? 1) < 0.999 || (crop.cropScaleY ?? 1) < 0.999;
}

/** The part of the photo (fractions of its sides) an automatic crop window shows, or null. */
export function autoCropRect(crop: FrameCrop): Rect | null {
  if (!hasAutoCropWindow(crop)) return null;
  const w = clamp(crop.cropScaleX ?? 1, MIN_WINDOW_SIDE, 1);
  const h = clamp(crop.cropScaleY ?? 1, MIN_WINDOW_SIDE, 1);
  return { x: clamp(crop.panX - w / 2, 0, 1 - w), y: clamp(crop.panY - h / 2, 0, 1 - h), w, h };
}

export function cropFromRect(rect: Rect, fit: CropFit): FrameCrop {
  const sx = clamp(rect.w, MIN_WINDOW_SIDE, 1);
  const sy = clamp(rect.h, MIN_WINDOW_SIDE, 1);
  return {
    ...defaultCrop(fit),
    panX: clamp(rect.x + sx / 2, 0, 1),
    panY: clamp(rect.y + sy / 2, 0, 1),
    cropScaleX: sx,
    cropScaleY: sy,
  };
}

/** The part of the photo the frame shows, as the service stores it. */
export function cropVisibleRect(crop: FrameCrop): Rect {
  const window = autoCropRect(crop);
  if (window) return window;
  const side = clamp(1 / Math.max(crop.zoom, 1), MIN_WINDOW_SIDE, 1);
  return {
    x: clamp(crop.panX - side / 2, 0, 1 - side),
    y: clamp(crop.panY - side / 2, 0, 1 - side),
    w: side,
    h: side,
  };
}

/** A photo's width over its height, from its analysis or its orientation. */
export function photoAspect(photo: { aspect_ratio?: unknown; orientation?: unknown }): number {
  const ratio = photo.aspect_ratio;
  if (typeof ratio === "number" && ratio > 0 && Number.isFinite(ratio)) return ratio;
  if (photo.orientation === "portrait") return 2 / 3;
  if (photo.orientation === "landscape") return 3 / 2;
  return 1;
}

/** The centred part of a photo with the frame's shape. */
export function centredPhotoRect(photoRatio: number, bounds: Rect | undefined): Rect {
  let frame = bounds ? bounds.w / Math.max(bounds.h, 0.001) : 1;
  if (!(frame > 0)) frame = 1;
  const w = Math.max(MIN_WINDOW_SIDE, photoRatio > frame ? frame / photoRatio : 1);
  const h = Math.max(MIN_WINDOW_SIDE, photoRatio > frame ? 1 : photoRatio / frame);
  return { x: (1 - w) / 2, y: (1 - h) / 2, w, h };
}

/**
 * The crop that centres a photo in a frame. Given the part of the photo to show (the service's
 * stored crop), that part also becomes the crop window, so that saving writes the same part back.
 */
export function autoCropForPhoto(
  photo: { aspect_ratio?: unknown; orientation?: unknown } | null | undefined,
  frame: { bounds?: Rect; crop: FrameCrop },
  photoRect?: Rect | null,
): FrameCrop {
  if (!photo) return frame.crop;
  const rect = photoRect ?? centredPhotoRect(photoAspect(photo), frame.bounds);
  const w = clamp(rect.w, MIN_WINDOW_SIDE, 1);
  const h = clamp(rect.h, MIN_WINDOW_SIDE, 1);
  return {
    ...frame.crop,
    panX: clamp(rect.x + w / 2, 0, 1),
    panY: clamp(rect.y + h / 2, 0, 1),
    zoom: 1,
    ...(photoRect ? { cropScaleX: w, cropScaleY: h } : {}),
    cropManuallyAdjusted: false,
  };
}

/** Where a subject-aware refinement would go; the crop stays as it is for now. */
export function refineCropForPhoto(_photo: unknown, _frame: unknown, crop: FrameCrop): FrameCrop {
  return crop;
}

export function hasCropFields(value: object | null | undefined): boolean {
  if (!value) return false;
  return ["panX", "panY", "zoom", "fit", "aspectRatio"].some((key) => key in value);
}
