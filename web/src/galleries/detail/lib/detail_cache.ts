// Gallery details seen in this window, so reopening a gallery paints at once while a fresh copy
// loads. Outlives the detail screen; emptied when the user switches studio. Bounded: the galleries
// used longest ago leave first once the kept files pass a budget, so a session that opens many
// large galleries holds a few of them and not all.
import { registerGalleryCache } from "../../lib/gallery_caches";
import { sameAnswer } from "./same_answer";
import type { GalleryDetail } from "./types";

/** Files (proofs and edits) kept in all cached galleries together. */
export const CACHED_FILES_BUDGET = 12_000;
/** Galleries kept at most, however small. */
export const CACHED_GALLERIES_MAX = 24;

interface CachedDetail {
  data: GalleryDetail;
  files: number;
  ts: number;
}

// In order of use, the least recent first.
const cache = new Map<string, CachedDetail>();
let keptFiles = 0;
// A studio switch empties the details with the gallery list.
registerGalleryCache(() => {
  cache.clear();
  keptFiles = 0;
});

const fileCount = (data: GalleryDetail) =>
  (data.files?.length ?? 0) + (data.edited_files?.length ?? 0);

function put(id: string, entry: CachedDetail): void {
  drop(id);
  cache.set(id, entry);
  keptFiles += entry.files;
  // The gallery just stored stays even when it alone passes the budget.
  for (const [oldest, kept] of cache) {
    if (oldest === id) break;
    if (keptFiles <= CACHED_FILES_BUDGET && cache.size <= CACHED_GALLERIES_MAX) break;
    cache.delete(oldest);
    keptFiles -= kept.files;
  }
}

function drop(id: string): void {
  const kept = cache.get(id);
  if (!kept) return;
  cache.delete(id);
  keptFiles -= kept.files;
}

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
    put(id, { data, files: fileCount(data), ts: Date.now() });
    return data;
  }
  const shown = sameAnswer(kept.data, data) ? kept.data : data;
  put(id, { data: shown, files: fileCount(shown), ts: Date.now() });
  return shown;
}

/** Drops one gallery's cached detail (before opening it from a notification). */
export function forgetGalleryDetail(id: string): void {
  drop(id);
}
