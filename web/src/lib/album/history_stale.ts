// A generation that never finished (the app quit or crashed mid-way) leaves its history entry
// "generating" forever, which would keep the album from being reused or made again. Such an entry
// is dropped once it is older than any generation runs.
import type { AlbumHistoryIndexEntry } from "./history_records";
import { historyEntryKeyFor, loadAlbumHistoryIndex, saveAlbumHistoryIndex } from "./history_store";
import { storeDelete } from "../store";

export const GENERATING_ENTRY_STALE_MS = 30 * 60_000;

export function isStaleGeneratingEntry(entry: AlbumHistoryIndexEntry, now: number): boolean {
  return entry.status === "generating" && now - entry.savedAt > GENERATING_ENTRY_STALE_MS;
}

/** Removes every stale "generating" entry; answers how many went. */
export async function discardStaleGeneratingAlbums(now: number = Date.now()): Promise<number> {
  const index = await loadAlbumHistoryIndex();
  const stale = index.filter((entry) => isStaleGeneratingEntry(entry, now));
  if (stale.length === 0) return 0;
  for (const entry of stale) await storeDelete(historyEntryKeyFor(entry.id));
  await saveAlbumHistoryIndex(index.filter((entry) => !isStaleGeneratingEntry(entry, now)));
  return stale.length;
}
