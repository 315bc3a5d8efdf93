// The gallery list's pages kept for the life of the process, one entry per workspace and search,
// and the one call that empties every gallery cache (list and gallery details) at a studio switch.
import type { GalleryGroup } from "./gallery_groups";

export interface GalleryListEntry {
  groups: GalleryGroup[];
  total: number;
  hasMore: boolean;
  /** The booking ids the service has answered so far: where the next page starts. */
  serviceBookingIds: string[];
  ts: number;
}

export const galleryListCache = new Map<string, GalleryListEntry>();

const otherCaches = new Set<() => void>();

/** Lets another gallery cache (the gallery details) be emptied with the list's. */
export function registerGalleryCache(clear: () => void): () => void {
  otherCaches.add(clear);
  return () => otherCaches.delete(clear);
}

/** Empties the gallery list's pages and every registered gallery cache. Never fails. */
export function clearGalleryCaches(): void {
  galleryListCache.clear();
  for (const clear of otherCaches) {
    try {
      clear();
    } catch {
      // A cache that cannot be emptied is simply read again later.
    }
  }
}
