// Moving the album history of an earlier version (not scoped to a user) under the signed-in
// user, and turning its per-booking drafts into history entries.
import { bookingClientName, bookingTitle, entityId } from "../api/booking_records";
import type { Booking } from "../api";
import {
  type AlbumHistoryEntry,
  type AlbumHistoryIndexEntry,
  albumSpreadCount,
  newestFirst,
  toHistoryIndexEntry,
} from "./history_records";
import {
  LEGACY_DRAFT_PREFIX,
  LEGACY_HISTORY_ENTRY_PREFIX,
  LEGACY_HISTORY_INDEX_KEY,
  getAlbumHistoryUser,
  isLegacyAlbumDraftKey,
  loadAlbumHistoryIndex,
  pruneAlbumHistory,
  saveAlbumHistoryEntry,
  saveAlbumHistoryIndex,
} from "./history_store";
import { albumSizeLabel } from "./sizes";
import type { AlbumDraft, AlbumPhoto, PickerPhoto } from "./types";
import { storeDelete, storeGet, storeKeysWithPrefix } from "../store";

export async function migrateLegacyAlbumHistory(user: string): Promise<void> {
  const current = await loadAlbumHistoryIndex(user);
  if (current.length > 0) return;
  const legacy = await storeGet<unknown>(LEGACY_HISTORY_INDEX_KEY);
  if (!Array.isArray(legacy) || legacy.length === 0) return;
  for (const line of legacy as AlbumHistoryIndexEntry[]) {
    const key = LEGACY_HISTORY_ENTRY_PREFIX + line.id;
    const entry = await storeGet<AlbumHistoryEntry>(key);
    if (!entry) continue;
    await saveAlbumHistoryEntry(entry, user);
    await storeDelete(key);
  }
  await saveAlbumHistoryIndex(legacy as AlbumHistoryIndexEntry[], user);
  await storeDelete(LEGACY_HISTORY_INDEX_KEY);
}

/** A photo of a saved album as the photo picker lists it. */
export function pickerPhotoFrom(photo: AlbumPhoto): PickerPhoto {
  return {
    photo_id: photo.photo_id ?? photo.id ?? "",
    event_id: "",
    event_name: "",
    event_sort_order: 0,
    file_name: photo.file_name ?? "",
    storage_key: photo.storage_key,
    proof_storage_key: photo.proof_storage_key,
    file_type: "edited",
    client_selected: false,
    scene: photo.scene,
    emotion_score: photo.emotion_score,
    hero: photo.hero,
    analysis_status: "ready",
  };
}

function entryFromLegacyDraft(
  bookingId: string,
  draft: AlbumDraft,
  booking: Booking | undefined,
): AlbumHistoryEntry {
  const title = booking ? bookingTitle(booking) : "Booking";
  const photos = Array.isArray(draft.photos) ? draft.photos : [];
  const size = draft.album.album_size;
  return {
    id: crypto.randomUUID(),
    bookingId,
    clientName: (booking && bookingClientName(booking)) ?? "",
    bookingTitle: title,
    albumTitle: title,
    savedAt: typeof draft.savedAt === "number" ? draft.savedAt : Date.now(),
    photoCount: photos.length,
    spreadCount: albumSpreadCount(draft),
    albumSizeLabel: albumSizeLabel(size),
    setup: {
      preset: size?.preset ?? "custom",
      customWidthIn: size?.width_in ?? 0,
      customHeightIn: size?.height_in ?? 0,
      maxPages: draft.album.page_budget?.max_pages ?? 0,
      preferSpreads: true,
      style: draft.album.options?.style ?? "classic",
      fileType: "edited",
    },
    selectedPhotoIds: photos.map((p) => p.photo_id ?? p.id ?? "").filter((id) => id !== ""),
    pickerPhotos: photos.map(pickerPhotoFrom),
    generateResponse: draft,
  };
}

export async function importLegacyAlbumDrafts(
  bookings: Booking[] = [],
  userId?: string,
): Promise<void> {
  const user = userId ?? getAlbumHistoryUser();
  if (!user) return;
  await migrateLegacyAlbumHistory(user);
  let index: AlbumHistoryIndexEntry[];
  try {
    index = await loadAlbumHistoryIndex(user);
  } catch {
    index = [];
  }
  const withHistory = new Set(index.map((line) => line.bookingId));
  let imported = false;
  const keys = (await storeKeysWithPrefix(LEGACY_DRAFT_PREFIX)).filter(isLegacyAlbumDraftKey);
  for (const key of keys) {
    const bookingId = key.slice(LEGACY_DRAFT_PREFIX.length);
    if (!bookingId || withHistory.has(bookingId)) continue;
    const draft = await storeGet<AlbumDraft>(key);
    if (!draft?.album) continue;
    const booking = bookings.find((b) => entityId(b) === bookingId);
    const entry = entryFromLegacyDraft(bookingId, draft, booking);
    await saveAlbumHistoryEntry(entry, user);
    index.push(toHistoryIndexEntry(entry));
    withHistory.add(bookingId);
    await storeDelete(key);
    imported = true;
  }
  if (!imported) return;
  await saveAlbumHistoryIndex(await pruneAlbumHistory(newestFirst(index), user), user);
}
