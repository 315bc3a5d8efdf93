// Photobooks of a booking: the list, the saved album, versions, music and publishing.
import type { AlbumDraft, AlbumLayout, AlbumSize } from "./album_records";
import { ApiError } from "../api_error";
import { field, getJson, send, sendJson } from "./json";
import { buildQuery, path, searchParam } from "./query";
import { album, albums } from "./album_paths";

/** One photobook in a list. */
export interface AlbumSummary {
  album_id: string;
  booking_id: string;
  booking_name?: string | null;
  client_name?: string | null;
  source_label?: string | null;
  source_event_ids?: string[];
  album_size?: AlbumSize;
  cover_photo_url?: string | null;
  cover_object_position?: string | null;
  published?: boolean;
  published_at?: string | null;
  public_id?: string | null;
  updated_at?: string | null;
  [field: string]: unknown;
}

export interface AlbumList {
  albums: AlbumSummary[];
  total: number;
  has_more: boolean;
}

export interface NewAlbum {
  album_id: string;
  /** True when a photobook with this setup already existed and is returned. */
  reused_existing: boolean;
}

export interface AlbumMusic {
  url: string;
  track_name?: string | null;
  start_seconds: number | null;
  end_seconds: number | null;
}

/** An uploaded track, a track from a link, or one from the music library. */
export type AlbumMusicChoice =
  | {
      source: "upload";
      storage_key: string;
      track_name: string;
      start_seconds: number | null;
      end_seconds: number | null;
    }
  | { source: "link"; url: string; track_name: string }
  | {
      adopt_track_id: string;
      track_name: string;
      start_seconds: number | null;
      end_seconds: number | null;
    };

export interface AlbumVersion {
  version_id: string;
  label?: string | null;
  reason?: string | null;
  created_at: string;
  spread_count?: number;
  photo_count?: number;
  cover_photo_id?: string | null;
  album?: AlbumLayout;
}

export interface AlbumPublishState {
  published: boolean;
  has_unpublished_changes: boolean;
  revision: number;
  share_url?: string | null;
}

export async function listBookingAlbums(bookingId: string): Promise<{ albums: AlbumSummary[] }> {
  return getJson(albums(bookingId));
}

export async function createBookingAlbum(
  bookingId: string,
  setup: { sourceEventIds: string[]; albumSize: AlbumSize; maxPages: number },
): Promise<NewAlbum> {
  return sendJson("POST", albums(bookingId), {
    sourceEventIds: setup.sourceEventIds,
    albumSize: setup.albumSize,
    maxPages: setup.maxPages,
  });
}

export interface AlbumsQuery {
  search?: string;
  status?: "draft" | "published";
  bookingId?: string;
  limit?: number;
  skip?: number;
}

export function listAlbums(query: AlbumsQuery = {}, signal?: AbortSignal): Promise<AlbumList> {
  const params = buildQuery({
    search: searchParam(query.search),
    status: query.status,
    bookingId: query.bookingId,
    limit: query.limit,
    skip: query.skip,
  });
  return getJson(`/albums${params}`, { signal });
}

export async function deleteBookingAlbum(bookingId: string, albumId: string): Promise<void> {
  return send("DELETE", album(bookingId, albumId));
}

/** The saved album of a booking, or null when the service has none. */
export async function getBookingAlbum(
  bookingId: string,
  albumId: string,
  signal?: AbortSignal,
): Promise<AlbumDraft | null> {
  try {
    return await getJson<AlbumDraft>(album(bookingId, albumId), { signal });
  } catch (error) {
    // A 404 is "no draft" whatever its body says; the album wording may hide the status text.
    if (error instanceof ApiError && error.status === 404) return null;
    const message = error instanceof Error ? error.message : String(error);
    if (message.includes("404") || message.toLowerCase().includes("no album draft")) return null;
    throw error;
  }
}

/** Saves the album document in its wire form ({album, photos}). */
export async function saveBookingAlbum(
  bookingId: string,
  albumId: string,
  body: Record<string, unknown>,
): Promise<AlbumDraft> {
  return sendJson("PUT", album(bookingId, albumId), body);
}

export async function getAlbumMusic(
  bookingId: string,
  albumId: string,
): Promise<AlbumMusic | null> {
  return (
    field<AlbumMusic | null>(await getJson(`${album(bookingId, albumId)}/music`), "music") ?? null
  );
}

export async function setAlbumMusic(
  bookingId: string,
  albumId: string,
  choice: AlbumMusicChoice,
): Promise<AlbumMusic> {
  return field<AlbumMusic>(
    await sendJson("PUT", `${album(bookingId, albumId)}/music`, choice),
    "music",
  );
}

export async function deleteAlbumMusic(bookingId: string, albumId: string): Promise<void> {
  return send("DELETE", `${album(bookingId, albumId)}/music`);
}

export async function listAlbumVersions(
  bookingId: string,
  albumId: string,
): Promise<AlbumVersion[]> {
  return field<AlbumVersion[]>(await getJson(`${album(bookingId, albumId)}/versions`), "versions");
}

export async function createAlbumVersion(
  bookingId: string,
  albumId: string,
  body: { album: unknown; reason: string; [field: string]: unknown },
): Promise<AlbumVersion> {
  return field<AlbumVersion>(
    await sendJson("POST", `${album(bookingId, albumId)}/versions`, body),
    "version",
  );
}

export async function getAlbumVersion(
  bookingId: string,
  albumId: string,
  versionId: string,
): Promise<AlbumVersion> {
  return field<AlbumVersion>(
    await getJson(album(bookingId, albumId) + path`/versions/${versionId}`),
    "version",
  );
}

export async function getAlbumPublish(
  bookingId: string,
  albumId: string,
): Promise<AlbumPublishState> {
  return getJson(`${album(bookingId, albumId)}/publish`);
}

export async function publishAlbum(bookingId: string, albumId: string): Promise<AlbumPublishState> {
  return sendJson("POST", `${album(bookingId, albumId)}/publish`);
}

export async function unpublishAlbum(
  bookingId: string,
  albumId: string,
): Promise<AlbumPublishState> {
  return sendJson("DELETE", `${album(bookingId, albumId)}/publish`);
}
