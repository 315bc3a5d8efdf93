// The album history's records and the pure rules over them.
import { withPresetDimensions } from "./sizes";
import type { AlbumDocument, AlbumPhoto, AlbumSetup, GenerateResponse, PickerPhoto } from "./types";

export type AlbumHistoryStatus = "generating" | "ready";

export interface AlbumHistoryIndexEntry {
  id: string;
  bookingId: string;
  albumId?: string;
  clientName: string;
  bookingTitle: string;
  albumTitle: string;
  savedAt: number;
  photoCount: number;
  spreadCount: number;
  albumSizeLabel: string;
  status?: AlbumHistoryStatus;
  generationMessage?: string;
  coverStorageKey?: string;
  coverFileName?: string;
}

export interface AlbumHistoryEntry extends AlbumHistoryIndexEntry {
  setup: AlbumSetup;
  selectedPhotoIds: string[];
  pickerPhotos: PickerPhoto[];
  generateResponse?: GenerateResponse;
  document?: AlbumDocument;
}

export const ALBUM_HISTORY_LIMIT = 40;

export function withDefaultHistoryStatus<T extends AlbumHistoryIndexEntry>(entry: T): T {
  return entry.status ? entry : { ...entry, status: "ready" };
}

export function newestFirst<T extends { savedAt: number }>(entries: T[]): T[] {
  return [...entries].sort((a, b) => b.savedAt - a.savedAt);
}

export function albumSpreadCount(layout: GenerateResponse | null | undefined): number {
  const album = layout?.album;
  const spreads = Array.isArray(album?.spreads) ? album.spreads.length : 0;
  if (spreads !== 0) return spreads;
  return Array.isArray(album?.sections) ? album.sections.length : 0;
}

export function isSameAlbumSetup(a: AlbumSetup, b: AlbumSetup): boolean {
  const x = withPresetDimensions(a);
  const y = withPresetDimensions(b);
  return (
    x.preset === y.preset &&
    Math.abs(x.customWidthIn - y.customWidthIn) < 0.01 &&
    Math.abs(x.customHeightIn - y.customHeightIn) < 0.01 &&
    x.maxPages === y.maxPages &&
    x.fileType === y.fileType
  );
}

export function isSameIdSet(a: readonly string[], b: readonly string[]): boolean {
  if (a.length !== b.length) return false;
  const left = [...a].sort();
  const right = [...b].sort();
  return left.every((id, i) => id === right[i]);
}

function photoId(photo: AlbumPhoto): string | undefined {
  return photo.photo_id ?? photo.id;
}

export function historySelectedPhotoIds(entry: AlbumHistoryEntry): string[] {
  if (entry.selectedPhotoIds?.length) return entry.selectedPhotoIds;
  const documentIds = entry.document?.selectedPhotoIds;
  if (documentIds?.length) return documentIds;
  const layoutIds = (entry.generateResponse?.photos ?? [])
    .map(photoId)
    .filter((id): id is string => typeof id === "string" && id !== "");
  if (layoutIds.length) return layoutIds;
  return (entry.pickerPhotos ?? [])
    .map((photo) => photo.photo_id)
    .filter((id): id is string => typeof id === "string" && id !== "");
}

export function historyEntryMatchesAlbum(
  entry: AlbumHistoryIndexEntry,
  bookingId: string,
  albumId?: string | null,
): boolean {
  if (albumId) return entry.albumId === albumId;
  return entry.bookingId === bookingId && !entry.albumId;
}

export interface HistoryCoverInfo {
  coverStorageKey: string;
  coverFileName: string;
}

type CoverSource = Pick<AlbumHistoryEntry, "selectedPhotoIds" | "pickerPhotos"> & {
  generateResponse?: GenerateResponse;
};

export function historyCoverInfo(entry: CoverSource): HistoryCoverInfo | null {
  const layout = entry.generateResponse;
  const coverId = layout?.album?.cover?.photo_id ?? layout?.album?.cover_photo_id;
  if (coverId) {
    const photo = (layout?.photos ?? []).find((p) => photoId(p) === coverId);
    if (photo?.storage_key) {
      return { coverStorageKey: photo.storage_key, coverFileName: photo.file_name || "cover.jpg" };
    }
  }
  const pickers = entry.pickerPhotos ?? [];
  const firstId = entry.selectedPhotoIds?.[0];
  const picked = pickers.find((p) => p.photo_id === firstId) ?? pickers[0];
  if (picked?.storage_key) {
    return { coverStorageKey: picked.storage_key, coverFileName: picked.file_name || "photo.jpg" };
  }
  return null;
}

export function historyCoverFields(entry: CoverSource): Partial<HistoryCoverInfo> {
  return historyCoverInfo(entry) ?? {};
}

export function toHistoryIndexEntry(entry: AlbumHistoryEntry): AlbumHistoryIndexEntry {
  const index: Partial<AlbumHistoryEntry> = { ...entry };
  delete index.setup;
  delete index.selectedPhotoIds;
  delete index.pickerPhotos;
  delete index.generateResponse;
  delete index.document;
  return { ...(index as AlbumHistoryIndexEntry), ...historyCoverFields(entry) };
}

/** The key that groups entries of one album: its album id, else its booking id. */
export function albumKeyOf(entry: AlbumHistoryIndexEntry): string {
  return entry.albumId || entry.bookingId;
}

export function formatSavedAgo(savedAt: number, now: number = Date.now()): string {
  const elapsed = now - savedAt;
  if (elapsed < 45_000) return "Just now";
  if (elapsed < 3_600_000) return `${Math.max(1, Math.floor(elapsed / 60_000))}m ago`;
  if (elapsed < 86_400_000) return `${Math.max(1, Math.floor(elapsed / 3_600_000))}h ago`;
  const date = new Date(savedAt);
  const sameYear = date.getFullYear() === new Date(now).getFullYear();
  return date.toLocaleDateString("en-US", {
    month: "short",
    day: "numeric",
    ...(sameYear ? {} : { year: "numeric" }),
  });
}
