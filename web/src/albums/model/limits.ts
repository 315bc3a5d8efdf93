// How many photos an album holds and how many pages a set of photos needs.

export const MAX_ALBUM_PHOTOS = 200;
export const PHOTOS_PER_SPREAD = 20;
const MIN_PAGES = 2;
const MAX_PAGES = 200;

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
