// Gallery details seen in this window, so reopening a gallery paints at once while a fresh copy
// loads. Outlives the detail screen; emptied when the user switches studio.
import { registerGalleryCache } from "../../lib/gallery_caches";
import type { GalleryDetail } from "./types";

interface CachedDetail {
  data: GalleryDetail;
  ts: number;
}

const cache = new Map<string, CachedDetail>();
// A studio switch empties the details with the gallery list.
registerGalleryCache(() => cache.clear());

export function cachedGalleryDetail(id: string): GalleryDetail | null {
  return cache.get(id)?.data ?? null;
}

export function storeGalleryDetail(id: string, data: GalleryDetail): void {
  cache.set(id, { data, ts: Date.now() });
}

/** Drops one gallery's cached detail (before opening it from a notification). */
export function forgetGalleryDetail(id: string): void {
  cache.delete(id);
}
