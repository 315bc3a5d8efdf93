// What the client did in a gallery and what the studio delivered, from one gallery record.
import { normalizeFileName } from "./file_names";

export interface GalleryFileFacts {
  file_name: string;
  selected?: boolean | null;
}

/** The fields of a gallery record read here; every one optional. */
export interface GalleryFacts {
  selection_status?: string | null;
  selection_submitted_at?: string | null;
  selected_count?: number | null;
  selection_by_email?: { email?: string | null; selected_file_names?: string[] | null }[] | null;
  liked_by_email?: { email?: string | null; liked_file_names?: string[] | null }[] | null;
  files?: GalleryFileFacts[] | null;
  edited_files?: GalleryFileFacts[] | null;
  total_files_delivered?: number | string | null;
  total_file_size?: string | null;
  delivered_at?: string | null;
  total_photos?: number | null;
  selection_limit?: number | null;
}

export interface NamesByEmail {
  email: string;
  fileNames: string[];
}

const SUBMITTED_STATUSES = new Set(["ready", "edited", "delivered"]);
const OPEN_STATUSES = new Set(["new", "pending", "ready"]);

export function isSelectionSubmitted(
  status: string | null | undefined,
  submittedAt: string | null | undefined,
): boolean {
  if (submittedAt) return true;
  return SUBMITTED_STATUSES.has(status ?? "");
}

export function hasClientSelections(gallery: GalleryFacts): boolean {
  if (isSelectionSubmitted(gallery.selection_status, gallery.selection_submitted_at)) return true;
  if ((gallery.selected_count ?? 0) > 0) return true;
  return (gallery.selection_by_email ?? []).some((e) => (e.selected_file_names ?? []).length > 0);
}

export function isSelectionOpen(status: string | null | undefined): boolean {
  return OPEN_STATUSES.has(status ?? "");
}

export function isSelectionOpenOrEdited(status: string | null | undefined): boolean {
  return isSelectionOpen(status) || status === "edited";
}

function countFromText(value: number | string | null | undefined): number | null {
  if (value === null || value === undefined) return null;
  if (typeof value === "string" && value.trim() === "") return null;
  const count = Number(value);
  return Number.isFinite(count) && count >= 0 ? count : null;
}

export function deliveredFileCount(
  deliveredFiles: readonly unknown[] | null | undefined,
  totalFilesDelivered: number | string | null | undefined,
  fallback?: number | null,
): number {
  if (deliveredFiles && deliveredFiles.length > 0) return deliveredFiles.length;
  return countFromText(totalFilesDelivered) ?? fallback ?? 0;
}

export function fileNameInList(name: string, list: readonly string[]): boolean {
  const wanted = normalizeFileName(name);
  return list.some((entry) => normalizeFileName(entry) === wanted);
}

function uniqueInOrder(names: Iterable<string>): string[] {
  return [...new Set(names)];
}

export function clientSelectedFileNames(gallery: GalleryFacts): string[] {
  if (!hasClientSelections(gallery)) return [];
  const flagged = (gallery.files ?? []).filter((f) => f.selected).map((f) => f.file_name);
  if (flagged.length > 0) return flagged;
  return uniqueInOrder(
    (gallery.selection_by_email ?? []).flatMap((e) => e.selected_file_names ?? []),
  );
}

function namesByEmail(
  entries: { email?: string | null; names: string[] | null | undefined }[],
): NamesByEmail[] {
  return entries
    .map((e) => ({ email: e.email ?? "", fileNames: uniqueInOrder(e.names ?? []) }))
    .filter((e) => e.fileNames.length > 0);
}

export function selectionsByEmail(gallery: GalleryFacts): NamesByEmail[] {
  if (!hasClientSelections(gallery)) return [];
  return namesByEmail(
    (gallery.selection_by_email ?? []).map((e) => ({
      email: e.email,
      names: e.selected_file_names,
    })),
  );
}

export function likedFileNames(gallery: GalleryFacts): string[] {
  return uniqueInOrder((gallery.liked_by_email ?? []).flatMap((e) => e.liked_file_names ?? []));
}

export function likesByEmail(gallery: GalleryFacts): NamesByEmail[] {
  return namesByEmail(
    (gallery.liked_by_email ?? []).map((e) => ({ email: e.email, names: e.liked_file_names })),
  );
}

export function isFileClientSelected(file: GalleryFileFacts, gallery: GalleryFacts): boolean {
  if (!hasClientSelections(gallery)) return false;
  return file.selected === true || fileNameInList(file.file_name, clientSelectedFileNames(gallery));
}

export function hasEditedDelivery(gallery: GalleryFacts): boolean {
  const status = gallery.selection_status;
  if (status === "edited" || status === "delivered") return true;
  return deliveredFileCount(gallery.edited_files, gallery.total_files_delivered) > 0;
}

/** Whether delivered files must first be compared with the client's selection. */
export function needsSelectionUploadCheck(
  gallery: GalleryFacts,
  files?: readonly { name: string }[] | null,
): boolean {
  const selections = hasClientSelections(gallery);
  if (selections && !hasEditedDelivery(gallery)) return true;
  if (!files || files.length === 0 || !selections) return false;
  const selected = clientSelectedFileNames(gallery);
  if (selected.length === 0) return true;
  return files.some((file) => !fileNameInList(file.name, selected));
}

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

/** "Mar 5 at 3:07 PM"; the text itself when it is not a date. */
export function formatShortDateTime(text: string): string {
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return text;
  const hours = date.getHours();
  const hour12 = hours % 12 === 0 ? 12 : hours % 12;
  const minutes = String(date.getMinutes()).padStart(2, "0");
  return `${MONTHS[date.getMonth()]} ${date.getDate()} at ${hour12}:${minutes} ${hours < 12 ? "AM" : "PM"}`;
}

/** The one-line status of a gallery in lists and headers. */
export function selectionStatusLine(gallery: GalleryFacts, editedCount?: number | null): string {
  const n = deliveredFileCount(gallery.edited_files, gallery.total_files_delivered, editedCount);
  const files = n === 1 ? "file" : "files";
  const size = gallery.total_file_size ? ` · ${gallery.total_file_size}` : "";
  const status = gallery.selection_status;
  if (status === "delivered") {
    const when = gallery.delivered_at ? ` ${formatShortDateTime(gallery.delivered_at)}` : "";
    return `${n} ${files}${size} · Delivered${when}`;
  }
  if (status === "edited") return `${n} ${files} edited${size} · Ready to publish`;
  const total = gallery.total_photos ?? 0;
  if (!hasClientSelections(gallery)) {
    return total === 0 ? "No photos yet" : `${total} photos · Waiting for selection`;
  }
  const count =
    (gallery.selected_count ?? 0) > 0
      ? (gallery.selected_count as number)
      : clientSelectedFileNames(gallery).length;
  const limit = gallery.selection_limit ?? 0;
  return `${count} of ${total} selected${limit > 0 ? ` · limit ${limit}` : ""}`;
}
