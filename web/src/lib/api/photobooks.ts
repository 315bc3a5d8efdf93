// Photobooks of a booking: source photos and their analysis, automatic choice, layout jobs,
// the saved album, itinerary, versions, music, publishing and client proofing.
import type { AlbumDraft, AlbumLayout, AlbumPhoto, AlbumSize } from "../album/types";
import { ApiError } from "../api_error";
import { field, getJson, send, sendJson, sendJsonWithTimeout } from "./json";
import { buildQuery, flag, path, searchParam } from "./query";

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

export interface AlbumDownloadUrls {
  booking_id: string;
  urls: { storage_key?: string; photo_id?: string; presigned_url: string }[];
  rejected_keys?: string[];
}

export interface AlbumAnalysisStatus {
  total: number;
  ready: number;
  complete: boolean;
  progress_ratio: number;
  [field: string]: unknown;
}

export interface AlbumGenerateRequest {
  selected_photo_ids: string[];
  max_pages: number;
  album_size: AlbumSize;
  options: {
    prefer_spreads: boolean;
    include_cover: boolean;
    style: string;
    story_recipe?: unknown;
    opening_spreads?: unknown;
  };
  photo_count?: number;
  wait_for_analysis: boolean;
}

export interface AlbumGenerateJob {
  status: string;
  error?: string | null;
  album?: AlbumLayout;
  photos?: AlbumPhoto[];
}

export interface ItineraryItem {
  id: string;
  title: string;
  kind: "entrance";
  role: string;
  role_confidence?: number;
  photo_ids: string[];
}

export interface Itinerary {
  items: ItineraryItem[];
  source?: string;
}

export interface AlbumStyle {
  ready: boolean;
  weights?: Record<string, number>;
  template_affinity?: Record<string, number>;
  preferred_spacing?: number;
  summary_lines?: string[];
  signal_count?: number;
}

export interface AlbumComment {
  id: string;
  status: string;
  kind?: string;
  body?: string;
  photo_id?: string | null;
  spread_index?: number | null;
  spread_key?: string | null;
  author_name?: string | null;
  author_email?: string | null;
  created_at?: string;
  revision?: number;
}

export interface AlbumProofing {
  published: boolean;
  revision: number;
  approval: { status: string; note?: string | null; by_name?: string | null } | null;
  comments: AlbumComment[];
}

export interface AlbumProofingSummary {
  summary: string;
  tasks: { task: string; comment_ids: string[]; spread_label?: string | null }[];
  source?: string;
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

/** The most storage keys or photo ids sent in one download-URL request. */
export const ALBUM_DOWNLOAD_BATCH = 100;
const PROOFING_SUMMARY_TIMEOUT_MS = 120_000;
const REVIEW_TIMEOUT_MS = 180_000;

export const ENTRANCE_ROLE_LABELS: Record<string, string> = {
  mother_of_bride: "Mother of the bride",
  mother_of_groom: "Mother of the groom",
  father_of_bride: "Father of the bride",
  father_of_groom: "Father of the groom",
  parents_of_bride: "Bride's parents",
  parents_of_groom: "Groom's parents",
  bride_family: "Bride's family",
  groom_family: "Groom's family",
  bride_friends: "Bride's friends",
  groom_friends: "Groom's friends",
  friends: "Friends",
  bridal_train: "Bridal train",
  couple: "The couple's entrance",
  guests: "Guests",
  other: "Entrance",
};

const albums = (bookingId: string) => path`/bookings/${bookingId}/albums`;
const album = (bookingId: string, albumId: string) => albums(bookingId) + path`/${albumId}`;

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

/** The source photos of a kind; "selection" is the default and goes without a query. */
export async function listAlbumPhotos(
  bookingId: string,
  albumId: string,
  fileType = "selection",
  signal?: AbortSignal,
): Promise<{ photos: AlbumPhoto[] }> {
  const params = buildQuery({ file_type: fileType === "selection" ? undefined : fileType });
  const answer = await getJson<{ photos?: AlbumPhoto[] } | null>(
    `${album(bookingId, albumId)}/photos${params}`,
    { signal },
  );
  const photos = Array.isArray(answer?.photos) ? answer.photos : [];
  if (fileType === "all") return { ...answer, photos };
  return {
    ...answer,
    photos: photos.map((photo) => (photo.file_type ? photo : { ...photo, file_type: fileType })),
  };
}

function slices<T>(items: T[]): T[][] {
  const out: T[][] = [];
  for (let at = 0; at < items.length; at += ALBUM_DOWNLOAD_BATCH) {
    out.push(items.slice(at, at + ALBUM_DOWNLOAD_BATCH));
  }
  return out;
}

/** Signed download addresses of export images, asked for in batches of 100 at once. */
export async function getAlbumDownloadUrls(
  bookingId: string,
  albumId: string,
  storageKeys: string[],
  photoIds: string[] = [],
  signal?: AbortSignal,
): Promise<AlbumDownloadUrls> {
  const keys = storageKeys.filter((key) => key.trim() !== "");
  const ids = photoIds.filter((id) => id.trim() !== "");
  if (keys.length === 0 && ids.length === 0) return { booking_id: bookingId, urls: [] };
  const address = `${album(bookingId, albumId)}/download-urls`;
  const request = (body: unknown) => sendJson<AlbumDownloadUrls>("POST", address, body, { signal });
  if (ids.length === 0 && keys.length <= ALBUM_DOWNLOAD_BATCH) {
    return request({ storage_keys: keys, photo_ids: ids });
  }
  const answers = await Promise.all([
    ...slices(keys).map((slice) => request({ storage_keys: slice })),
    ...slices(ids).map((slice) => request({ photo_ids: slice })),
  ]);
  const rejected = new Set<string>();
  for (const answer of answers) for (const key of answer?.rejected_keys ?? []) rejected.add(key);
  return {
    booking_id: answers[0]?.booking_id ?? bookingId,
    urls: answers.flatMap((answer) => answer?.urls ?? []),
    ...(rejected.size > 0 ? { rejected_keys: [...rejected] } : {}),
  };
}

export async function getAlbumAutoSelect(
  bookingId: string,
  albumId: string,
  options: { refresh?: boolean; maxPages?: number; photoCount?: number } = {},
  signal?: AbortSignal,
): Promise<Record<string, unknown>> {
  const params = buildQuery({
    refresh: flag(options.refresh),
    max_pages: options.maxPages,
    photo_count: options.photoCount,
  });
  return getJson(`${album(bookingId, albumId)}/auto-select${params}`, { signal });
}

export async function getAlbumAnalysisStatus(
  bookingId: string,
  albumId: string,
  options: { fileType?: string; selectedPhotoIds?: string[] } = {},
): Promise<AlbumAnalysisStatus> {
  const ids = options.selectedPhotoIds;
  const params = buildQuery({
    file_type: options.fileType,
    selected_photo_ids: ids && ids.length > 0 ? ids.join(",") : undefined,
  });
  return getJson(`${album(bookingId, albumId)}/analysis-status${params}`);
}

export async function analyzeAlbumPhotos(
  bookingId: string,
  albumId: string,
  selectedPhotoIds: string[],
  reanalyze = false,
  signal?: AbortSignal,
): Promise<void> {
  return send(
    "POST",
    `${album(bookingId, albumId)}/analyze`,
    { selected_photo_ids: selectedPhotoIds, reanalyze },
    { signal },
  );
}

export async function cancelAlbumGeneration(
  bookingId: string,
  albumId: string,
  selectedPhotoIds: string[],
  generateJobId?: string | null,
  signal?: AbortSignal,
): Promise<void> {
  return send(
    "POST",
    `${album(bookingId, albumId)}/cancel`,
    { selected_photo_ids: selectedPhotoIds, generate_job_id: generateJobId || undefined },
    { signal },
  );
}

export async function startAlbumGenerateJob(
  bookingId: string,
  albumId: string,
  request: AlbumGenerateRequest,
  signal?: AbortSignal,
): Promise<{ job_id: string; warnings: string[] }> {
  return sendJson(
    "POST",
    `${album(bookingId, albumId)}/generate`,
    { ...request, async: true },
    { signal },
  );
}

export async function getAlbumGenerateJob(
  bookingId: string,
  albumId: string,
  jobId: string,
  signal?: AbortSignal,
): Promise<AlbumGenerateJob> {
  return getJson(album(bookingId, albumId) + path`/generate/jobs/${jobId}`, { signal });
}

/** The event's itinerary, read from the photos; slow, so it has the long time-out. */
export async function generateAlbumItinerary(
  bookingId: string,
  albumId: string,
  selectedPhotoIds: string[],
  refresh = false,
): Promise<Itinerary> {
  const answer = await sendJsonWithTimeout("POST", `${album(bookingId, albumId)}/itinerary`, {
    selected_photo_ids: selectedPhotoIds,
    refresh: refresh ? true : undefined,
  });
  return field<Itinerary>(answer, "itinerary");
}

export async function saveAlbumItinerary(
  bookingId: string,
  albumId: string,
  items: ItineraryItem[],
): Promise<Itinerary> {
  return field<Itinerary>(
    await sendJson("PUT", `${album(bookingId, albumId)}/itinerary`, { items }),
    "itinerary",
  );
}

export async function getAlbumStyle(bookingId: string): Promise<AlbumStyle> {
  return getJson(path`/bookings/${bookingId}/album-style`);
}

/** Sent so that it survives the window closing. */
export async function recordAlbumEditorActions(
  bookingId: string,
  albumId: string,
  actions: unknown[],
): Promise<void> {
  return send(
    "POST",
    `${album(bookingId, albumId)}/editor-actions`,
    { actions },
    {
      keepalive: true,
    },
  );
}

export async function recordAlbumOutcome(bookingId: string, albumId: string): Promise<void> {
  return send(
    "POST",
    `${album(bookingId, albumId)}/outcome`,
    { trigger: "export" },
    {
      keepalive: true,
    },
  );
}

export async function deleteAlbumImprovement(bookingId: string, albumId: string): Promise<void> {
  return send("DELETE", `${album(bookingId, albumId)}/improvement`);
}

export async function summarizeAlbumProofing(
  bookingId: string,
  albumId: string,
): Promise<AlbumProofingSummary> {
  return sendJsonWithTimeout(
    "POST",
    `${album(bookingId, albumId)}/proofing/summary`,
    undefined,
    PROOFING_SUMMARY_TIMEOUT_MS,
  );
}

export async function reviewAlbum(
  bookingId: string,
  albumId: string,
): Promise<Record<string, unknown>> {
  return sendJsonWithTimeout(
    "POST",
    `${album(bookingId, albumId)}/review`,
    undefined,
    REVIEW_TIMEOUT_MS,
  );
}

export async function getAlbumProofing(bookingId: string, albumId: string): Promise<AlbumProofing> {
  return getJson(`${album(bookingId, albumId)}/proofing`);
}

export async function updateAlbumComment(
  bookingId: string,
  albumId: string,
  commentId: string,
  status: string,
): Promise<AlbumComment> {
  const address = album(bookingId, albumId) + path`/comments/${commentId}`;
  return field<AlbumComment>(await sendJson("PATCH", address, { status }), "comment");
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
