// What the layout rules read from a photo: its shape, its importance, its faces and its moment.
import type { AlbumPhoto, AlbumSpread, Rect } from "../model";

/** A photo as the layout rules see it: any record with an id; the analysis fields are optional. */
export type LayoutPhoto = Pick<AlbumPhoto, "photo_id"> & Partial<AlbumPhoto>;

const positiveNumber = (value: unknown): number | null =>
  typeof value === "number" && Number.isFinite(value) && value > 0 ? value : null;

/** Width over height, from the pixel size, the analysed ratio or the orientation. */
export function photoAspectRatio(photo: LayoutPhoto | null | undefined): number {
  if (!photo) return 1.5;
  const width = positiveNumber(photo.width);
  const height = positiveNumber(photo.height);
  if (width && height) return width / height;
  const ratio = positiveNumber(photo.aspect_ratio);
  if (ratio) return ratio;
  if (photo.orientation === "portrait") return 2 / 3;
  if (photo.orientation === "square") return 1;
  return 1.5;
}

const numberOr = (value: unknown, fallback: number) =>
  typeof value === "number" && Number.isFinite(value) ? value : fallback;

export function isDetailShot(photo: LayoutPhoto): boolean {
  if (photo.shot_type === "detail") return true;
  return photo.shot_type === "closeup" && numberOr(photo.face_count, 0) <= 0;
}

/** How much a photo deserves a large slot, 0 to 1; a hero always gets 1. */
export function photoImportance(photo: LayoutPhoto): number {
  if (photo.hero === true) return 1;
  const storyRank = numberOr(photo.story_rank, 50);
  const emotion = numberOr(photo.emotion_score, 40);
  let importance = 0.1 + (0.5 * storyRank) / 100 + (0.35 * emotion) / 100;
  if (isDetailShot(photo)) importance /= 2;
  return Math.min(0.95, importance);
}

/** The photo's moment as a comparable key ("First Dance" and "first-dance" match), or null. */
export function normalisedScene(photo: LayoutPhoto | undefined): string | null {
  if (!photo || typeof photo.scene !== "string") return null;
  const scene = photo.scene
    .trim()
    .toLowerCase()
    .replace(/[\s-]+/g, "_");
  return scene || null;
}

const isBox = (value: unknown): value is Rect => {
  if (!value || typeof value !== "object") return false;
  const box = value as Record<string, unknown>;
  return ["x", "y", "w", "h"].every(
    (key) => typeof box[key] === "number" && Number.isFinite(box[key]),
  );
};

/** The photo's face boxes in its own unit square; the primary box stands in for a missing list. */
export function faceBoxes(photo: LayoutPhoto): Rect[] {
  const list = Array.isArray(photo.face_boxes) ? photo.face_boxes.filter(isBox) : [];
  if (list.length) return list;
  return isBox(photo.primary_face_box) ? [photo.primary_face_box] : [];
}

export function faceUnion(boxes: readonly Rect[]): Rect | null {
  if (!boxes.length) return null;
  const left = Math.min(...boxes.map((box) => box.x));
  const top = Math.min(...boxes.map((box) => box.y));
  const right = Math.max(...boxes.map((box) => box.x + box.w));
  const bottom = Math.max(...boxes.map((box) => box.y + box.h));
  return { x: left, y: top, w: right - left, h: bottom - top };
}

/** The part of the photo a slot of aspect `slotAspect` shows, as a size in the photo's square. */
export function visibleWindow(slotAspect: number, photoAspect: number) {
  return photoAspect > slotAspect
    ? { w: slotAspect / photoAspect, h: 1 }
    : { w: 1, h: photoAspect / slotAspect };
}

/** How far the faces stick out of the slot's window, summed over both axes (0 = none cut). */
export function faceOverflow(photo: LayoutPhoto, slotAspect: number): number {
  const union = faceUnion(faceBoxes(photo));
  if (!union || union.w <= 0 || union.h <= 0) return 0;
  const window = visibleWindow(slotAspect, photoAspectRatio(photo));
  return Math.max(0, union.w - window.w) / union.w + Math.max(0, union.h - window.h) / union.h;
}

/** Whether a face lands on the spine when the photo spans a spread of aspect `spreadAspect`. */
export function faceOnGutter(photo: LayoutPhoto, spreadAspect: number): boolean {
  const boxes = faceBoxes(photo);
  const union = faceUnion(boxes);
  if (!union) return false;
  const window = visibleWindow(spreadAspect, photoAspectRatio(photo));
  const centre = union.x + union.w / 2;
  const left = Math.min(Math.max(centre - window.w / 2, 0), Math.max(0, 1 - window.w));
  return boxes.some((box) => {
    const start = (box.x - left) / window.w;
    const end = (box.x + box.w - left) / window.w;
    return start < 0.53 && end > 0.47;
  });
}

const captureTime = (photo: LayoutPhoto | undefined): number | null => {
  if (!photo || typeof photo.captured_at !== "string") return null;
  const time = Date.parse(photo.captured_at);
  return Number.isNaN(time) ? null : time;
};

const sequenceOf = (photo: LayoutPhoto | undefined): number | null =>
  photo && typeof photo.sequence === "number" && Number.isFinite(photo.sequence)
    ? photo.sequence
    : null;

/** The distinct ids in story order: capture time, then sequence, then the album's own order. */
export function sortPhotosChronologically(
  ids: readonly string[],
  photos: readonly LayoutPhoto[],
): string[] {
  const position = new Map<string, number>();
  photos.forEach((photo, index) => {
    if (!position.has(photo.photo_id)) position.set(photo.photo_id, index);
  });
  const byId = new Map(photos.map((photo) => [photo.photo_id, photo]));
  const entries = [...new Set(ids)].map((id) => {
    const photo = byId.get(id);
    return { id, time: captureTime(photo), sequence: sequenceOf(photo), at: position.get(id) ?? 0 };
  });
  entries.sort((a, b) => {
    if (a.time !== null && b.time !== null && a.time !== b.time) return a.time - b.time;
    if (a.sequence !== null && b.sequence !== null && a.sequence !== b.sequence) {
      return a.sequence - b.sequence;
    }
    return a.at - b.at;
  });
  return entries.map((entry) => entry.id);
}

const SIDE_ORDER = ["left", "right", "cover", undefined] as const;

/** The distinct photos of a spread: left page, right page, cover, then frames without a side. */
export function spreadPhotoIds(spread: Pick<AlbumSpread, "frames">): string[] {
  const ids: string[] = [];
  for (const side of SIDE_ORDER) {
    for (const frame of spread.frames) {
      const frameSide = frame.pageSide ?? undefined;
      if (frameSide !== side || !frame.photoId) continue;
      if (!ids.includes(frame.photoId)) ids.push(frame.photoId);
    }
  }
  return ids;
}
