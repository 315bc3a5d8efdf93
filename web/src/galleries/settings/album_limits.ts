// Album sizes shared by the photobook picks and the album wizard: how many photos a book holds,
// how many pages a set of photos needs, and how many are scored for layout.

export const MAX_ALBUM_PHOTOS = 200;
export const MIN_CUSTOM_SIDE_IN = 4;
export const MAX_CUSTOM_SIDE_IN = 30;
export const PHOTOS_PER_SPREAD = 20;
const MIN_PAGES = 2;
const MAX_PAGES = 200;

export function clampCustomSideIn(inches: number): number {
  if (!Number.isFinite(inches)) return MIN_CUSTOM_SIDE_IN;
  return Math.min(MAX_CUSTOM_SIDE_IN, Math.max(MIN_CUSTOM_SIDE_IN, inches));
}

/** One cover photo plus a spread's worth per two inner pages, at least one spread. */
export function photoCapacityForPages(pages: number): number {
  const spreads = Math.max(1, Math.floor(Math.max(pages - 1, 1) / 2));
  return 1 + spreads * PHOTOS_PER_SPREAD;
}

export function pagesNeededForPhotos(photos: number): number {
  for (let pages = MIN_PAGES; pages <= MAX_PAGES; pages++) {
    if (photoCapacityForPages(pages) >= photos) return pages;
  }
  return MAX_PAGES;
}

export function scoredPhotoLimit(pages: number): number {
  if (!Number.isFinite(pages) || pages < 1) return 20;
  const floor = pages >= 20 ? 100 : 20;
  return Math.min(MAX_ALBUM_PHOTOS, Math.max(floor, Math.round(pages * 2.5)));
}
