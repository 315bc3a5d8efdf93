// Galleries (called selections on the wire: one collection of a booking as the client sees it).
import { resolveMediaUrl } from "../media_links";
import {
  isNotFoundError,
  placeholderSelection,
  selectionPage,
  type PlaceholderNames,
} from "./gallery_pages";
import { getJson, send, sendJson } from "./json";
import { buildQuery, path, searchParam } from "./query";
import type { ServiceRecord } from "./records";
import type { StoragePresign } from "./uploads";

export interface SelectionFile extends ServiceRecord {
  file_id?: string;
  file_name: string;
  storage_key?: string | null;
  selected?: boolean;
  hearted?: boolean;
  media_type?: string;
}

/** A gallery (one collection as the client sees it). */
export interface Selection extends ServiceRecord {
  _id: string;
  booking_id: string | null;
  booking_code: string;
  booking_name: string;
  client_name: string;
  client_avatar_url: string | null;
  event_title?: string;
  selection_status: string;
  selection_limit: number;
  selection_locked: boolean;
  color_theme: string | null;
  total_photos: number;
  selected_count: number;
  delivered_at: string;
  selection_submitted_at: string | null;
  skipped_count: number;
  files: SelectionFile[];
  edited_files?: SelectionFile[];
  extra_files?: SelectionFile[];
}

export interface SelectionSummary extends ServiceRecord {
  id: string;
  name: string;
  total_photos: number;
  selected_count: number;
  status: string;
  delivered_at?: string | null;
  selection_limit?: number;
  selection_locked?: boolean;
  selection_submitted_at?: string | null;
  updated_at?: string | null;
}

export interface SelectionGroup {
  booking: ServiceRecord & { client_avatar_url: string | null };
  events: SelectionSummary[];
  [field: string]: unknown;
}

export interface SelectionPage {
  total: number;
  has_more: boolean;
  items: SelectionGroup[];
}

export interface SelectionSettings {
  selection_limit: number;
  locked: boolean;
  intended_for_album: boolean;
}

export type SelectionDesign = Record<string, unknown>;

export interface MusicTrack extends ServiceRecord {
  id: string;
  name: string;
  artistName?: string;
  duration?: number;
  audioUrl?: string;
  source?: string;
  storageKey?: string | null;
  usedIn?: unknown;
}

export interface GalleryDefaults {
  selection_disclaimer: string | null;
  selection_disclaimer_enabled: boolean;
}

export interface SelectionsQuery {
  status?: string;
  search?: string;
  limit?: number;
  skip?: number;
}

export async function listSelections(query: SelectionsQuery = {}): Promise<SelectionPage> {
  const params = buildQuery({
    status: query.status,
    q: searchParam(query.search),
    limit: query.limit,
    skip: query.skip,
  });
  return selectionPage(await getJson<unknown>(`/selections${params}`), query);
}

const DEFAULT_MEMBERSHIP_PAGE = 50;

/** The galleries of a studio the user works for. */
export async function listMembershipEvents(
  membershipId: string,
  query: { search?: string; limit?: number; skip?: number } = {},
): Promise<SelectionPage> {
  const limit = query.limit ?? DEFAULT_MEMBERSHIP_PAGE;
  const params = buildQuery({ q: searchParam(query.search), limit, skip: query.skip });
  const answer = await getJson<unknown>(
    path`/team-members/memberships/${membershipId}/events` + params,
  );
  return selectionPage(answer, { ...query, limit });
}

export async function getSelection(selectionId: string): Promise<Selection> {
  const selection = await getJson<Selection>(path`/selections/${selectionId}`);
  return { ...selection, client_avatar_url: resolveMediaUrl(selection.client_avatar_url) };
}

/** The gallery, or an empty one when the service has none for this collection yet. */
export async function loadSelectionOrPlaceholder(
  eventId: string,
  names: PlaceholderNames = {},
): Promise<Selection> {
  try {
    return await getSelection(eventId);
  } catch (error) {
    if (isNotFoundError(error)) return placeholderSelection(eventId, names);
    throw error;
  }
}

export interface SelectionCover {
  coverStorageKey: string;
  focalX: number;
  focalY: number;
  /** For a video cover: the second shown; its focal point is then the centre. */
  startSeconds?: number;
}

export async function updateSelectionCover(
  selectionId: string,
  cover: SelectionCover,
): Promise<void> {
  const video = cover.startSeconds !== undefined;
  return send("PATCH", path`/selections/${selectionId}/cover`, {
    cover_storage_key: cover.coverStorageKey,
    focal_x: video ? 0.5 : cover.focalX,
    focal_y: video ? 0.5 : cover.focalY,
    start_seconds: cover.startSeconds,
  });
}

export type SelectionSetting =
  { selection_limit: number } | { locked: boolean } | { intended_for_album: boolean };

export async function updateSelectionSettings(
  selectionId: string,
  setting: SelectionSetting,
): Promise<SelectionSettings> {
  return sendJson("PATCH", path`/selections/${selectionId}/settings`, setting);
}

/** Moves the collection to another booking. */
export async function setSelectionBooking(
  selectionId: string,
  bookingId: string,
): Promise<Selection> {
  return sendJson("PATCH", path`/selections/${selectionId}/booking`, { booking_id: bookingId });
}

export async function updateSelectionDesign(
  selectionId: string,
  design: SelectionDesign,
): Promise<SelectionDesign> {
  return sendJson("PATCH", path`/selections/${selectionId}/design`, design);
}

export async function presignSelectionMusic(
  selectionId: string,
  file: { fileName: string; contentType: string; size: number },
): Promise<StoragePresign> {
  return sendJson("POST", path`/selections/${selectionId}/music/presign`, {
    fileName: file.fileName,
    contentType: file.contentType,
    size: file.size,
  });
}

export async function searchSelectionMusic(
  selectionId: string,
  text: string,
): Promise<{ tracks: MusicTrack[] }> {
  return getJson(path`/selections/${selectionId}/music/search` + buildQuery({ q: text }));
}

export async function getSelectionMusicPreview(
  selectionId: string,
  trackId: string,
): Promise<{ url: string }> {
  return getJson(path`/selections/${selectionId}/music/preview/${trackId}`);
}

/** Tracks used before, with `usedIn`. */
export async function getSelectionMusicEncore(
  selectionId: string,
): Promise<{ tracks: MusicTrack[] }> {
  return getJson(path`/selections/${selectionId}/music/encore`);
}

export async function adoptSelectionMusic(
  selectionId: string,
  track: {
    trackId: string;
    trackName: string;
    music_start_seconds: number | null;
    music_end_seconds: number | null;
  },
): Promise<SelectionDesign> {
  return sendJson("POST", path`/selections/${selectionId}/music/adopt`, {
    trackId: track.trackId,
    trackName: track.trackName,
    music_start_seconds: track.music_start_seconds,
    music_end_seconds: track.music_end_seconds,
  });
}

export async function updateSelectionFileOrder(
  selectionId: string,
  fileNames: string[],
): Promise<void> {
  return send("PATCH", path`/selections/${selectionId}/files/order`, { file_names: fileNames });
}

export function getGalleryDefaults(): Promise<GalleryDefaults> {
  return getJson("/selections/gallery-defaults");
}

export function updateGalleryDefaults(defaults: GalleryDefaults): Promise<GalleryDefaults> {
  return sendJson("PATCH", "/selections/gallery-defaults", {
    selection_disclaimer: defaults.selection_disclaimer,
    selection_disclaimer_enabled: defaults.selection_disclaimer_enabled,
  });
}
