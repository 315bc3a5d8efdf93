// Files the gallery already has, by name: they are completed without an upload.
import type { Selection } from "../../lib";
import { normalizeFileName } from "./file_names";
import type { UploadQueueItem, UploadType } from "./upload_types";
import { log } from "../../lib";

type GalleryFiles = Pick<Selection, "files" | "edited_files" | "extra_files">;

export function existingGalleryFileNames(
  gallery: Partial<GalleryFiles>,
  uploadType: UploadType,
): Set<string> {
  const list =
    uploadType === "edited"
      ? gallery.edited_files
      : uploadType === "extra"
        ? gallery.extra_files
        : gallery.files;
  return new Set((list ?? []).map((file) => normalizeFileName(file.file_name ?? "")));
}

/** The gallery's names for the upload type; empty without a gallery or when it cannot load. */
export async function loadGalleryNamesForDedup(
  eventId: string | null | undefined,
  uploadType: UploadType,
  getSelection: (id: string) => Promise<Partial<GalleryFiles>>,
): Promise<Set<string>> {
  if (!eventId) return new Set();
  try {
    return existingGalleryFileNames(await getSelection(eventId), uploadType);
  } catch (error) {
    log.warn("useUploadManager", "Could not load gallery files for dedup:", error);
    return new Set();
  }
}

export function markSkippedExisting(item: UploadQueueItem): void {
  item.status = "completed";
  item.bytesSent = item.size;
  item.error = undefined;
  item.attempts = 0;
  item.skippedExisting = true;
}

/** Completes every unfinished item the gallery already has; answers how many. */
export function skipFilesInGallery(items: readonly UploadQueueItem[], names: Set<string>): number {
  let count = 0;
  for (const item of items) {
    if (item.status === "completed" || !names.has(normalizeFileName(item.name))) continue;
    markSkippedExisting(item);
    count += 1;
  }
  return count;
}
