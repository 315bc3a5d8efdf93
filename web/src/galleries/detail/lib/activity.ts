// What the client did in a gallery, as entries for the activity lists: submitted selections with
// their notes, likes and downloads, and the notes grouped by photo.
import { normalizeFileName } from "../../../upload";
import type { ClientLikes, ClientSelection, DownloadActivity, GalleryFile } from "./types";

export const ACTIVITY_PREVIEW_COUNT = 4;

const DATE_FORMAT = new Intl.DateTimeFormat("en-US", {
  month: "short",
  day: "numeric",
  year: "numeric",
});
const TIME_FORMAT = new Intl.DateTimeFormat("en-US", { hour: "numeric", minute: "2-digit" });

/** "Mar 5, 2026 · 3:07 PM"; empty for a missing or unreadable time. */
export function formatActivityTime(text: string | null | undefined): string {
  if (!text) return "";
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return "";
  return `${DATE_FORMAT.format(date)} · ${TIME_FORMAT.format(date)}`;
}

const timeOf = (text: string | null | undefined) => {
  const time = text ? Date.parse(text) : NaN;
  return Number.isNaN(time) ? 0 : time;
};

export const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

export const nonEmptyNotes = (entry: ClientSelection) =>
  (entry.file_notes ?? []).filter((n) => (n.note ?? "").trim() !== "");

/** The client notes of a gallery that have text. */
export function clientNoteCount(entries: readonly ClientSelection[] | null | undefined): number {
  return (entries ?? []).reduce((sum, entry) => sum + nonEmptyNotes(entry).length, 0);
}

export function sortedSelections(entries: readonly ClientSelection[]): ClientSelection[] {
  return [...entries].sort((a, b) => timeOf(b.submitted_at) - timeOf(a.submitted_at));
}

export function selectionsHeader(entries: readonly ClientSelection[]): string {
  const photos = entries.reduce((sum, e) => sum + (e.selected_file_names ?? []).length, 0);
  const notes = entries.reduce((sum, e) => sum + (e.file_notes ?? []).length, 0);
  const parts = [plural(entries.length, "person", "people"), plural(photos, "photo", "photos")];
  let line = parts.join(" · ");
  if (notes > 0) line += ` · ${plural(notes, "note", "notes")}`;
  return line;
}

export interface DeliveryEntry {
  kind: "liked" | "downloaded";
  email: string;
  time: string | null;
  fileNames: string[];
}

export function deliveryEntries(
  likes: readonly ClientLikes[] | null | undefined,
  downloads: readonly DownloadActivity[] | null | undefined,
): DeliveryEntry[] {
  const entries: DeliveryEntry[] = [];
  for (const like of likes ?? []) {
    const names = like.liked_file_names ?? [];
    if (names.length > 0) {
      entries.push({
        kind: "liked",
        email: like.email,
        time: like.liked_at ?? null,
        fileNames: names,
      });
    }
  }
  for (const record of downloads ?? []) {
    entries.push({
      kind: "downloaded",
      email: record.email,
      time: record.downloaded_at ?? null,
      fileNames: record.file_names ?? [],
    });
  }
  return entries.sort((a, b) => timeOf(b.time) - timeOf(a.time));
}

export function deliveryHeader(entries: readonly DeliveryEntry[]): string {
  const liked = entries
    .filter((e) => e.kind === "liked")
    .reduce((s, e) => s + e.fileNames.length, 0);
  const downloads = entries.filter((e) => e.kind === "downloaded").length;
  const parts: string[] = [];
  if (liked > 0) parts.push(`${liked} liked`);
  if (downloads > 0) parts.push(plural(downloads, "download", "downloads"));
  return parts.join(" · ");
}

export interface FileNote {
  email: string;
  note: string;
}

export interface NotedFile {
  fileName: string;
  file: GalleryFile | null;
  notes: FileNote[];
}

/** Every non-empty note, trimmed, under its file, files in the order their first note came. */
export function notesByFile(
  entries: readonly ClientSelection[] | null | undefined,
  files: readonly GalleryFile[],
): NotedFile[] {
  const byName = new Map<string, NotedFile>();
  for (const entry of entries ?? []) {
    for (const note of nonEmptyNotes(entry)) {
      const key = normalizeFileName(note.file_name);
      let noted = byName.get(key);
      if (!noted) {
        const file = files.find((f) => normalizeFileName(f.file_name) === key) ?? null;
        noted = { fileName: note.file_name, file, notes: [] };
        byName.set(key, noted);
      }
      noted.notes.push({ email: entry.email, note: note.note.trim() });
    }
  }
  return [...byName.values()];
}

/** The notes clients left on one file. */
export function notesForFile(
  entries: readonly ClientSelection[] | null | undefined,
  fileName: string,
): FileNote[] {
  const key = normalizeFileName(fileName);
  return (entries ?? []).flatMap((entry) =>
    nonEmptyNotes(entry)
      .filter((n) => normalizeFileName(n.file_name) === key)
      .map((n) => ({ email: entry.email, note: n.note.trim() })),
  );
}

/** Looks a file up by name in a list. */
export function fileByName(files: readonly GalleryFile[], name: string): GalleryFile | null {
  const key = normalizeFileName(name);
  return files.find((f) => normalizeFileName(f.file_name) === key) ?? null;
}
