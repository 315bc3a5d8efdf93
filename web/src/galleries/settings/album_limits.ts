// Album sizes shared by the photobook picks and the album wizard: how many photos a book holds,
// how many pages a set of photos needs, and how many are scored for layout.
// The photo and page counts belong to the album model; they are offered here as before.
import { MAX_ALBUM_PHOTOS } from "../../albums";

export {
  MAX_ALBUM_PHOTOS,
  PHOTOS_PER_SPREAD,
  pagesNeededForPhotos,
  photoCapacityForPages,
} from "../../albums";
export const MIN_CUSTOM_SIDE_IN = 4;
export const MAX_CUSTOM_SIDE_IN = 30;

export function clampCustomSideIn(inches: number): number {
  if (!Number.isFinite(inches)) return MIN_CUSTOM_SIDE_IN;
  return Math.min(MAX_CUSTOM_SIDE_IN, Math.max(MIN_CUSTOM_SIDE_IN, inches));
}

export function scoredPhotoLimit(pages: number): number {
  if (!Number.isFinite(pages) || pages < 1) return 20;
  const floor = pages >= 20 ? 100 : 20;
  return Math.min(MAX_ALBUM_PHOTOS, Math.max(floor, Math.round(pages * 2.5)));
}
