// The local record of every photobook generated or opened here: start, complete, update,
// delete and look-ups. Storage and keys are in album_history_store.
import type { Booking } from "../api";
import {
  type AlbumHistoryEntry,
  type AlbumHistoryIndexEntry,
  albumKeyOf,
  albumSpreadCount,
  historyCoverFields,
  historyEntryMatchesAlbum,
  historySelectedPhotoIds,
  isSameAlbumSetup,
  isSameIdSet,
  newestFirst,
  toHistoryIndexEntry,
  withDefaultHistoryStatus,
} from "./history_records";
import {
  deleteAlbumDraft,
  getAlbumHistoryUser,
  historyEntryKeyFor,
  loadAlbumHistoryEntry,
  loadAlbumHistoryIndex,
  pruneAlbumHistory,
  saveAlbumDraft,
  saveAlbumHistoryEntry,
  saveAlbumHistoryIndex,
} from "./history_store";
import { importLegacyAlbumDrafts } from "./history_legacy";
import { albumSizeLabel } from "./sizes";
import type { AlbumDocument, AlbumSetup, GenerateResponse, PickerPhoto } from "./types";
import { emit } from "../native";
import { storeDelete } from "../store";

export const ALBUM_HISTORY_CHANGED_EVENT = "album-history-changed";

export async function listAlbumHistory(): Promise<AlbumHistoryIndexEntry[]> {
  return newestFirst((await loadAlbumHistoryIndex()).map(withDefaultHistoryStatus));
}

export async function emitAlbumHistoryChanged(): Promise<void> {
  await emit(ALBUM_HISTORY_CHANGED_EVENT, {});
}

/** Migrates the earlier version's history and drafts for the signed-in user; none when signed out. */
export async function prepareAlbumHistory(bookings: Booking[] = []): Promise<void> {
  const user = getAlbumHistoryUser();
  if (!user) return;
  await importLegacyAlbumDrafts(bookings, user);
}

export interface StartAlbumHistoryArgs {
  bookingId: string;
  albumId?: string;
  clientName: string;
  bookingTitle: string;
  setup: AlbumSetup;
  selectedPhotoIds: string[];
  pickerPhotos: PickerPhoto[];
  message?: string;
}

/** Records a generation that has just started; answers the new entry's id. */
export async function startAlbumHistoryEntry(args: StartAlbumHistoryArgs): Promise<string> {
  const id = crypto.randomUUID();
  const { setup } = args;
  const sizeLabel =
    setup.preset === "custom"
      ? albumSizeLabel({ width_in: setup.customWidthIn, height_in: setup.customHeightIn })
      : albumSizeLabel({ preset: setup.preset });
  const selectedPhotoIds = [...args.selectedPhotoIds];
  const entry: AlbumHistoryEntry = {
    id,
    bookingId: args.bookingId,
    ...(args.albumId ? { albumId: args.albumId } : {}),
    clientName: args.clientName,
    bookingTitle: args.bookingTitle,
    albumTitle: args.bookingTitle.trim() || args.clientName || "New album",
    savedAt: Date.now(),
    photoCount: selectedPhotoIds.length,
    spreadCount: 0,
    albumSizeLabel: sizeLabel,
    status: "generating",
    generationMessage: args.message || "Starting album design…",
    setup,
    selectedPhotoIds,
    pickerPhotos: args.pickerPhotos,
    ...historyCoverFields({ selectedPhotoIds, pickerPhotos: args.pickerPhotos }),
  };
  await saveAlbumHistoryEntry(entry);
  const index = await loadAlbumHistoryIndex();
  await saveAlbumHistoryIndex(await pruneAlbumHistory([toHistoryIndexEntry(entry), ...index]));
  return id;
}

async function storeReadyEntry(
  entry: AlbumHistoryEntry,
  layout: GenerateResponse,
  document: AlbumDocument | undefined,
  setup: AlbumSetup,
): Promise<void> {
  const next: AlbumHistoryEntry = {
    ...entry,
    setup,
    generateResponse: layout,
    document,
    status: "ready",
    savedAt: Date.now(),
    photoCount: document?.selectedPhotoIds?.length ?? entry.photoCount,
    spreadCount: albumSpreadCount(layout),
    albumSizeLabel: albumSizeLabel(layout.album?.album_size),
  };
  delete next.generationMessage;
  if (next.document === undefined) delete next.document;
  await saveAlbumHistoryEntry(next);
  const line = toHistoryIndexEntry(next);
  const index = (await loadAlbumHistoryIndex()).map((old) => (old.id === next.id ? line : old));
  await saveAlbumHistoryIndex(newestFirst(index));
}

export async function completeAlbumHistoryEntry(
  entryId: string,
  layout: GenerateResponse,
  document?: AlbumDocument,
): Promise<void> {
  const entry = await loadAlbumHistoryEntry(entryId);
  if (!entry) return;
  await storeReadyEntry(entry, layout, document, entry.setup);
}

export async function updateAlbumHistoryEntry(
  entryId: string,
  update: { generateResponse?: GenerateResponse; document?: AlbumDocument; setup?: AlbumSetup },
): Promise<void> {
  const entry = await loadAlbumHistoryEntry(entryId);
  if (!entry) return;
  const layout = update.generateResponse ?? entry.generateResponse;
  if (!layout) return;
  await storeReadyEntry(
    entry,
    layout,
    update.document ?? entry.document,
    update.setup ?? entry.setup,
  );
}

async function removeEntry(entryId: string): Promise<AlbumHistoryIndexEntry[]> {
  const index = await loadAlbumHistoryIndex();
  await storeDelete(historyEntryKeyFor(entryId));
  const remaining = index.filter((line) => line.id !== entryId);
  if (remaining.length !== index.length) await saveAlbumHistoryIndex(remaining);
  return remaining;
}

/** Deletes an entry only while its generation is still running (cancelled or failed). */
export async function discardGeneratingAlbum(entryId: string): Promise<void> {
  const entry = await loadAlbumHistoryEntry(entryId);
  if (entry?.status !== "generating") return;
  await removeEntry(entryId);
}

/**
 * Deletes an entry and keeps the album's draft in step: no entry left drops the draft; deleting
 * the newest keeps the next newest layout as the draft. Answers the entry's booking id, or null.
 */
export async function deleteAlbumHistoryEntry(entryId: string): Promise<string | null> {
  const entry = await loadAlbumHistoryEntry(entryId);
  const index = await loadAlbumHistoryIndex();
  const remaining = await removeEntry(entryId);
  if (!entry) return null;
  const albumKey = albumKeyOf(entry);
  const sameAlbum = remaining.filter((line) => albumKeyOf(line) === albumKey);
  if (sameAlbum.length === 0) {
    await deleteAlbumDraft(albumKey);
    return entry.bookingId;
  }
  const wasNewest = !index.some(
    (line) => line.id !== entryId && albumKeyOf(line) === albumKey && line.savedAt > entry.savedAt,
  );
  if (wasNewest) {
    const newest = await loadAlbumHistoryEntry(newestFirst(sameAlbum)[0].id);
    if (newest?.generateResponse) await saveAlbumDraft(albumKey, newest.generateResponse);
  }
  return entry.bookingId;
}

async function matchingEntries(
  bookingId: string,
  albumId: string | null | undefined,
  bookings: Booking[] | undefined,
): Promise<AlbumHistoryIndexEntry[]> {
  await prepareAlbumHistory(bookings);
  return (await listAlbumHistory()).filter((line) =>
    historyEntryMatchesAlbum(line, bookingId, albumId),
  );
}

export async function findGeneratingAlbum(
  bookingId: string,
  albumId?: string | null,
  bookings?: Booking[],
): Promise<AlbumHistoryIndexEntry | null> {
  const lines = await matchingEntries(bookingId, albumId, bookings);
  return lines.find((line) => line.status === "generating") ?? null;
}

export async function findLatestAlbumEntry(
  bookingId: string,
  albumId?: string | null,
  bookings?: Booking[],
): Promise<AlbumHistoryIndexEntry | null> {
  const lines = await matchingEntries(bookingId, albumId, bookings);
  return lines.find((line) => line.status !== "generating") ?? null;
}

/** The latest finished album of the same setup and selection, to reuse instead of generating. */
export async function findReusableAlbum(
  bookingId: string,
  albumId: string | null | undefined,
  setup: AlbumSetup,
  selectedPhotoIds: string[],
  options: { bookings?: Booking[]; selectionFromHistory?: boolean } = {},
): Promise<AlbumHistoryEntry | null> {
  const latest = await findLatestAlbumEntry(bookingId, albumId, options.bookings);
  if (!latest) return null;
  const entry = await loadAlbumHistoryEntry(latest.id);
  if (!entry?.generateResponse || !isSameAlbumSetup(entry.setup, setup)) return null;
  if (options.selectionFromHistory) return entry;
  return isSameIdSet(historySelectedPhotoIds(entry), selectedPhotoIds) ? entry : null;
}
