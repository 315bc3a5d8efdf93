// The gallery list's sort mode, kept in local storage; unreadable storage means the default.
import { GALLERY_SORT_KEY, parseSortMode, type GallerySortMode } from "../../lib/gallery_groups";

export function readSortMode(): GallerySortMode {
  try {
    return parseSortMode(localStorage.getItem(GALLERY_SORT_KEY));
  } catch {
    return "default";
  }
}

export function writeSortMode(mode: GallerySortMode): void {
  try {
    localStorage.setItem(GALLERY_SORT_KEY, mode);
  } catch {
    // The choice then lasts for this session only.
  }
}
