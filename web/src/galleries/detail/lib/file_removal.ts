// Which gallery files may be removed, the warnings and texts of the remove dialogs and the
// bulk removal, which runs a few requests at a time so a thousand files do not become a thousand
// requests in flight.
import { fileNameInList, normalizeFileName } from "../../../upload";
import type { GalleryDetail, GalleryFile, GalleryView } from "./types";

/** Bulk removals in flight at once. */
export const REMOVE_CONCURRENCY = 6;

export interface RemovalContext {
  bookingId: string | null;
  status: string | null | undefined;
  view: GalleryView;
  isClientSelected: (file: GalleryFile) => boolean;
}

export function canRemoveFile(file: GalleryFile, context: RemovalContext): boolean {
  if (!context.bookingId || !file.file_id) return false;
  if (context.status === "delivered") return true;
  if (context.status === "edited" && context.view === "edited") return true;
  return !context.isClientSelected(file);
}

/** How often each file was downloaded and by whom, by normalised file name. */
export interface DownloadTally {
  count: number;
  emails: string[];
}

export function downloadsByFileName(gallery: GalleryDetail): Map<string, DownloadTally> {
  const tally = new Map<string, DownloadTally>();
  for (const record of gallery.download_activity ?? []) {
    for (const name of record.file_names ?? []) {
      const key = normalizeFileName(name);
      const entry = tally.get(key) ?? { count: 0, emails: [] };
      entry.count += 1;
      if (record.email && !entry.emails.includes(record.email)) entry.emails.push(record.email);
      tally.set(key, entry);
    }
  }
  return tally;
}

export function removeWarning(downloads: number, liked: boolean): string | null {
  const reasons: string[] = [];
  if (downloads > 0) reasons.push(`downloaded ${downloads}×`);
  if (liked) reasons.push("hearted by the client");
  return reasons.length > 0 ? `This photo was already ${reasons.join(" and ")}.` : null;
}

export const isFileLiked = (file: GalleryFile, likedNames: readonly string[]) =>
  file.hearted === true || fileNameInList(file.file_name, likedNames);

export function removeOneText(fileName: string): string {
  return `Remove "${fileName}" from this gallery? It will be deleted from storage.`;
}

/** The lines of the bulk remove dialog. */
export function bulkRemoveText(removable: number, staying: number, touched: number): string[] {
  const lines = [
    removable === 1
      ? "Remove 1 photo from this gallery? It will be deleted from storage. This cannot be undone."
      : `Remove ${removable} photos from this gallery? They will be deleted from storage. This cannot be undone.`,
  ];
  if (staying > 0) {
    lines.push(
      staying === 1 ? "1 client-selected photo stays." : `${staying} client-selected photos stay.`,
    );
  }
  if (touched > 0) {
    lines.push(
      `${touched} of these ${touched === 1 ? "was" : "were"} already downloaded or hearted by the client.`,
    );
  }
  return lines;
}

export function bulkRemoveToast(total: number, failed: number): string {
  if (failed === 0) return total === 1 ? "Removed 1 photo" : `Removed ${total} photos`;
  return `Removed ${total - failed} of ${total} — ${failed} failed`;
}

/** Runs `task` for every item, at most `limit` at once; answers how many failed. */
export async function runLimited<T>(
  items: readonly T[],
  limit: number,
  task: (item: T) => Promise<unknown>,
): Promise<number> {
  let next = 0;
  let failed = 0;
  const lane = async () => {
    while (next < items.length) {
      const item = items[next++];
      try {
        await task(item);
      } catch {
        failed += 1;
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, lane));
  return failed;
}
