// Local copies of album photos' full-size images, per booking: an index from storage key to the
// cached file, kept in memory and in the store, and filled through the shell's album image cache.
// Outside the desktop shell nothing is cached and photos come from the network.
import {
  assetUrl,
  getAlbumDownloadUrls,
  invoke,
  isDesktopShell,
  loadAppStore,
  log,
  readFileBytes,
  type AlbumPhoto,
} from "../../lib";
import {
  exportDisplayUrl,
  exportOriginalUrl,
  exportStorageKey,
  galleryFileThumbUrl,
  type MediaFileRecord,
} from "../../upload";

export const ALBUM_DOWNLOAD_URL_BATCH = 100;
export const ALBUM_IMAGE_CACHE_BATCH = 6;
export const ALBUM_IMAGE_CACHE_PARALLEL = 4;

type CacheIndex = Record<string, string>;

const albumImageCacheIndex = new Map<string, CacheIndex>();
const assetPaths = new Map<string, string>();

const storeKey = (bookingId: string) => `album_image_cache_${bookingId}`;
const keyOf = (photo: AlbumPhoto) => exportStorageKey(photo as MediaFileRecord);

/** The address the web view shows the local file under; remembered so it can be read back. */
export function toAssetUrl(path: string): string {
  const url = assetUrl(path);
  assetPaths.set(url, path);
  return url;
}

export function assetUrlPath(url: string): string | undefined {
  return assetPaths.get(url);
}

/**
 * The bytes of a cached image shown under an address made by `toAssetUrl`, read straight from
 * the file (large files come over the shell's byte tickets); null for any other address.
 */
export async function readCachedAlbumImage(url: string): Promise<Uint8Array | null> {
  const path = assetUrlPath(url);
  if (!path || !isDesktopShell()) return null;
  return readFileBytes(path);
}

function asIndex(value: unknown): CacheIndex {
  if (!value || typeof value !== "object" || Array.isArray(value)) return {};
  const index: CacheIndex = {};
  for (const [key, path] of Object.entries(value)) if (typeof path === "string") index[key] = path;
  return index;
}

export async function loadAlbumImageCacheIndex(bookingId: string): Promise<void> {
  if (!isDesktopShell() || albumImageCacheIndex.has(bookingId)) return;
  const stored = asIndex(await (await loadAppStore()).get(storeKey(bookingId)));
  // Another load may have finished while this one read the store.
  if (albumImageCacheIndex.has(bookingId)) return;
  albumImageCacheIndex.set(bookingId, stored);
  for (const path of Object.values(stored)) toAssetUrl(path);
}

/** Forgets the in-memory indexes (the store keeps them). */
export function resetAlbumImageCacheIndex(): void {
  albumImageCacheIndex.clear();
}

export function cachedAlbumImageUrl(
  bookingId: string | null | undefined,
  storageKey: string | null | undefined,
): string | undefined {
  if (!isDesktopShell() || !bookingId || !storageKey?.trim()) return undefined;
  const path = albumImageCacheIndex.get(bookingId)?.[storageKey];
  return path ? toAssetUrl(path) : undefined;
}

/**
 * Writes the booking's index. The other window (main or album editor) keeps its own map and
 * writes the same key, so what it saved is merged in first instead of being overwritten.
 */
async function writeIndex(bookingId: string, index: CacheIndex): Promise<void> {
  const store = await loadAppStore();
  const saved = asIndex(await store.readSaved(storeKey(bookingId)));
  for (const [key, path] of Object.entries(saved)) {
    if (!(key in index)) {
      index[key] = path;
      toAssetUrl(path);
    }
  }
  await store.set(storeKey(bookingId), index);
}

/** Export storage key → signed download address, 100 keys per request, one after another. */
export async function presignAlbumDownloads(
  bookingId: string,
  albumId: string,
  photos: AlbumPhoto[],
  signal?: AbortSignal,
): Promise<Map<string, string>> {
  const keys = [...new Set(photos.map(keyOf).filter((key) => key !== ""))];
  const urls = new Map<string, string>();
  for (let at = 0; at < keys.length; at += ALBUM_DOWNLOAD_URL_BATCH) {
    const slice = keys.slice(at, at + ALBUM_DOWNLOAD_URL_BATCH);
    const answer = await getAlbumDownloadUrls(bookingId, albumId, slice, [], signal);
    for (const entry of answer.urls) {
      if (entry.storage_key) urls.set(entry.storage_key, entry.presigned_url);
    }
  }
  return urls;
}

/** Runs `work` over the items with at most `workers` at once, each taking the next in order. */
export async function runWithConcurrency<T>(
  items: T[],
  workers: number,
  work: (item: T, index: number) => Promise<void>,
): Promise<void> {
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next++;
      await work(items[index], index);
    }
  };
  const count = Math.min(Math.max(1, workers), items.length);
  await Promise.all(Array.from({ length: count }, worker));
}

function abortError(): DOMException {
  return new DOMException("Aborted", "AbortError");
}

interface CachedImage {
  storage_key: string;
  path: string;
  reused?: boolean;
}

export interface CacheAlbumImagesOptions {
  onProgress?: (done: number, total: number) => void;
  signal?: AbortSignal;
}

/**
 * Makes sure every photo's export image is in the local cache. Every key is handed to the shell,
 * also those the index already has: the shell reuses a file that is still there and fetches one
 * that has gone, so the index never points at a missing file for long.
 */
export async function cacheAlbumImages(
  bookingId: string,
  albumId: string,
  photos: AlbumPhoto[],
  options: CacheAlbumImagesOptions = {},
): Promise<void> {
  if (!isDesktopShell()) return;
  await loadAlbumImageCacheIndex(bookingId);
  const index = albumImageCacheIndex.get(bookingId) ?? {};
  const byKey = new Map<string, AlbumPhoto>();
  for (const photo of photos) {
    const key = keyOf(photo);
    if (key) byKey.set(key, photo);
  }
  const total = byKey.size;
  let done = [...byKey.keys()].filter((key) => key in index).length;
  options.onProgress?.(done, total);
  if (total === 0) return;
  if (options.signal?.aborted) throw abortError();

  const urls = await presignAlbumDownloads(bookingId, albumId, [...byKey.values()], options.signal);
  const keys = [...byKey.keys()];
  const batches: string[][] = [];
  for (let at = 0; at < keys.length; at += ALBUM_IMAGE_CACHE_BATCH) {
    batches.push(keys.slice(at, at + ALBUM_IMAGE_CACHE_BATCH));
  }
  await runWithConcurrency(batches, ALBUM_IMAGE_CACHE_PARALLEL, async (batch) => {
    if (options.signal?.aborted) throw abortError();
    const items = batch.map((key) => {
      const url = urls.get(key);
      if (!url) throw new Error(`No export download URL for storage_key: ${key}`);
      return { url, cache_key: `${bookingId}::${key}`, storage_key: key };
    });
    const results = await invoke<CachedImage[]>("cache_album_images", { items });
    for (const result of results) {
      const known = result.storage_key in index;
      index[result.storage_key] = result.path;
      toAssetUrl(result.path);
      if (!known) options.onProgress?.(++done, total);
    }
    await writeIndex(bookingId, index);
  });
  await writeIndex(bookingId, index);
}

/** Starts caching without waiting; a failure is only logged (a cancellation not even that). */
export function cacheAlbumImagesInBackground(
  bookingId: string,
  albumId: string,
  photos: AlbumPhoto[],
  options: CacheAlbumImagesOptions = {},
): void {
  if (!isDesktopShell()) return;
  cacheAlbumImages(bookingId, albumId, photos, options).catch((error: unknown) => {
    if (error instanceof DOMException && error.name === "AbortError") return;
    // The log keeps signed download addresses out of the text.
    log.warn("album-image-cache", "background cache failed:", error);
  });
}

export function albumPhotoThumbUrl(photo: AlbumPhoto): string {
  return galleryFileThumbUrl(photo as MediaFileRecord);
}

export function albumPhotoDisplayUrl(photo: AlbumPhoto, bookingId: string): string {
  const key = keyOf(photo);
  return (
    cachedAlbumImageUrl(bookingId, key) ?? (key ? exportDisplayUrl(photo as MediaFileRecord) : "")
  );
}

export function albumPhotoOriginalUrl(photo: AlbumPhoto, bookingId: string): string {
  const key = keyOf(photo);
  return (
    cachedAlbumImageUrl(bookingId, key) ?? (key ? exportOriginalUrl(photo as MediaFileRecord) : "")
  );
}

export function albumPhotoPreviewUrl(photo: AlbumPhoto, bookingId: string): string {
  return cachedAlbumImageUrl(bookingId, keyOf(photo)) ?? exportDisplayUrl(photo as MediaFileRecord);
}
