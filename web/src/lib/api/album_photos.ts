// A photobook's source photos: the list, download addresses, the automatic choice and the
// photos' analysis.
import type { AlbumPhoto } from "./album_records";
import { getJson, send, sendJson } from "./json";
import { buildQuery, flag } from "./query";
import { album } from "./album_paths";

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

/** The most storage keys or photo ids sent in one download-URL request. */
export const ALBUM_DOWNLOAD_BATCH = 100;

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
