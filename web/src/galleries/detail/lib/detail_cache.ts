// Gallery details seen in this window, so reopening a gallery paints at once while a fresh copy
// loads. Outlives the detail screen; emptied when the user switches studio.
import { registerGalleryCache } from "../../lib/gallery_caches";
import type { GalleryDetail } from "./types";

interface CachedDetail {
  data: GalleryDetail;
  /** The answer as text, to tell an unchanged refresh from a changed one; made when needed. */
  text: string | null;
  ts: number;
}

const cache = new Map<string, CachedDetail>();
// A studio switch empties the details with the gallery list.
registerGalleryCache(() => cache.clear());

export function cachedGalleryDetail(id: string): GalleryDetail | null {
  return cache.get(id)?.data ?? null;
}

/**
 * Keeps a fresh answer and gives the copy to show: the cached object itself when the answer is
 * the same, so a screen showing it has nothing to redo.
 */
export function storeGalleryDetail(id: string, data: GalleryDetail): GalleryDetail {
  const kept = cache.get(id);
  if (!kept) {
    // A first answer is shown at once; its text is only needed when a refresh comes.
    cache.set(id, { data, text: null, ts: Date.now() });
    return data;
  }
  const text = JSON.stringify(data);
  kept.text ??= JSON.stringify(kept.data);
  const shown = kept.text === text ? kept.data : data;
  cache.set(id, { data: shown, text, ts: Date.now() });
  return shown;
}

/** Drops one gallery's cached detail (before opening it from a notification). */
export function forgetGalleryDetail(id: string): void {
  cache.delete(id);
}
