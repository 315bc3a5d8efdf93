// Where the album history and drafts live in the store, scoped to the signed-in user so that
// several accounts on one computer never see each other's albums.
import type { AlbumHistoryEntry, AlbumHistoryIndexEntry } from "./history_records";
import { ALBUM_HISTORY_LIMIT, newestFirst } from "./history_records";
import type { GenerateResponse } from "./types";
import { storeDelete, storeGet, storeSet } from "../store";

export const LEGACY_HISTORY_INDEX_KEY = "album_history_index";
export const LEGACY_HISTORY_ENTRY_PREFIX = "album_history_";
export const LEGACY_DRAFT_PREFIX = "album_draft_";
const DRAFT_PREFIX = "album_draft__";

let historyUser: string | null = null;

export function setAlbumHistoryUser(userId: string | null | undefined): void {
  const trimmed = userId?.trim();
  historyUser = trimmed ? trimmed : null;
}

export function getAlbumHistoryUser(): string | null {
  return historyUser;
}

export function clearAlbumHistoryUser(): void {
  historyUser = null;
}

export function requireAlbumHistoryUser(): string {
  if (!historyUser) throw new Error("Sign in required to save album history");
  return historyUser;
}

export function albumHistoryIndexKey(user: string): string {
  return `album_history_index__${user}`;
}

export function albumHistoryEntryKey(user: string, entryId: string): string {
  return `album_history__${user}__${entryId}`;
}

export function albumDraftKey(user: string, albumOrBookingId: string): string {
  return `${DRAFT_PREFIX}${user}__${albumOrBookingId}`;
}

export function historyEntryKeyFor(entryId: string, user?: string): string {
  return albumHistoryEntryKey(user ?? requireAlbumHistoryUser(), entryId);
}

export function isLegacyAlbumDraftKey(key: string): boolean {
  return key.startsWith(LEGACY_DRAFT_PREFIX) && !key.startsWith(DRAFT_PREFIX);
}

export async function saveAlbumDraft(
  albumOrBookingId: string,
  layout: GenerateResponse,
): Promise<void> {
  const key = albumDraftKey(requireAlbumHistoryUser(), albumOrBookingId);
  await storeSet(key, { savedAt: Date.now(), ...layout });
}

/** Empties the draft (the key stays, holding null). */
export async function deleteAlbumDraft(albumOrBookingId: string): Promise<void> {
  await storeSet(albumDraftKey(requireAlbumHistoryUser(), albumOrBookingId), null);
}

export async function loadAlbumHistoryIndex(user?: string): Promise<AlbumHistoryIndexEntry[]> {
  const index = await storeGet<unknown>(albumHistoryIndexKey(user ?? requireAlbumHistoryUser()));
  return Array.isArray(index) ? (index as AlbumHistoryIndexEntry[]) : [];
}

export async function saveAlbumHistoryIndex(
  index: AlbumHistoryIndexEntry[],
  user?: string,
): Promise<void> {
  await storeSet(albumHistoryIndexKey(user ?? requireAlbumHistoryUser()), index);
}

export async function loadAlbumHistoryEntry(
  entryId: string,
  user?: string,
): Promise<AlbumHistoryEntry | null> {
  return storeGet<AlbumHistoryEntry>(historyEntryKeyFor(entryId, user));
}

export async function saveAlbumHistoryEntry(
  entry: AlbumHistoryEntry,
  user?: string,
): Promise<void> {
  await storeSet(historyEntryKeyFor(entry.id, user), entry);
}

/** Keeps the 40 newest lines; the stored entries of the others are deleted. */
export async function pruneAlbumHistory(
  index: AlbumHistoryIndexEntry[],
  user?: string,
): Promise<AlbumHistoryIndexEntry[]> {
  if (index.length <= ALBUM_HISTORY_LIMIT) return index;
  const sorted = newestFirst(index);
  const owner = user ?? requireAlbumHistoryUser();
  const dropped = sorted.slice(ALBUM_HISTORY_LIMIT);
  await Promise.all(dropped.map((entry) => storeDelete(albumHistoryEntryKey(owner, entry.id))));
  return sorted.slice(0, ALBUM_HISTORY_LIMIT);
}
