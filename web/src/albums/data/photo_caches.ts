// The album's source photos and the service's automatic selection, kept for the window's life and
// served stale-while-revalidate: a cached answer at once, refreshed in the background; loads of
// the same thing at the same time share one request.
import { getAlbumAutoSelect, listAlbumPhotos, type AlbumPhoto } from "../../lib";

export type AutoSelectAnswer = Record<string, unknown>;

interface SharedCache<T> {
  values: Map<string, T>;
  inFlight: Map<string, Promise<T>>;
}

const photosCache: SharedCache<AlbumPhoto[]> = { values: new Map(), inFlight: new Map() };
const autoSelectCache: SharedCache<AutoSelectAnswer> = { values: new Map(), inFlight: new Map() };

function abortError(): DOMException {
  return new DOMException("The operation was aborted.", "AbortError");
}

/** The promise, or an abort error as soon as this caller's signal is cancelled. */
function untilAborted<T>(promise: Promise<T>, signal?: AbortSignal): Promise<T> {
  if (!signal) return promise;
  if (signal.aborted) return Promise.reject(abortError());
  return new Promise<T>((resolve, reject) => {
    const onAbort = () => reject(abortError());
    signal.addEventListener("abort", onAbort, { once: true });
    promise.then(resolve, reject).finally(() => signal.removeEventListener("abort", onAbort));
  });
}

/**
 * One request per key at a time. The shared request runs without any caller's signal: one caller
 * giving up must not fail the others that joined it; each caller stops waiting on its own signal.
 */
function sharedLoad<T>(cache: SharedCache<T>, key: string, fetch: () => Promise<T>): Promise<T> {
  const running = cache.inFlight.get(key);
  if (running) return running;
  // An answer that arrives after the key was invalidated is handed out but not kept.
  const current = () => cache.inFlight.get(key) === request;
  const request: Promise<T> = fetch()
    .then((value) => {
      if (current()) cache.values.set(key, value);
      return value;
    })
    .finally(() => {
      if (current()) cache.inFlight.delete(key);
    });
  cache.inFlight.set(key, request);
  return request;
}

interface LoadOptions<T> {
  onUpdate?: (value: T) => void;
  signal?: AbortSignal;
}

function loadStaleWhileRevalidate<T>(
  cache: SharedCache<T>,
  key: string,
  fetch: () => Promise<T>,
  options: LoadOptions<T>,
): Promise<T> {
  const cached = cache.values.get(key);
  if (cached !== undefined) {
    options.onUpdate?.(cached);
    sharedLoad(cache, key, fetch).then(
      (fresh) => {
        if (!options.signal?.aborted) options.onUpdate?.(fresh);
      },
      () => {},
    );
    return Promise.resolve(cached);
  }
  const joined = cache.inFlight.has(key);
  const loading = untilAborted(sharedLoad(cache, key, fetch), options.signal);
  if (joined) return loading;
  return loading.then((value) => {
    options.onUpdate?.(value);
    return value;
  });
}

const photosKey = (albumId: string, kind: string) => `${albumId}:${kind}`;

export function loadAlbumPhotos(
  bookingId: string,
  albumId: string,
  kind = "edited",
  options: LoadOptions<AlbumPhoto[]> = {},
): Promise<AlbumPhoto[]> {
  const fetch = () => listAlbumPhotos(bookingId, albumId, kind).then((answer) => answer.photos);
  return loadStaleWhileRevalidate(photosCache, photosKey(albumId, kind), fetch, options);
}

/** Reloads the list into the cache; a failure leaves the cached list as it was. */
export async function refreshAlbumPhotos(
  bookingId: string,
  albumId: string,
  kind = "edited",
): Promise<AlbumPhoto[] | undefined> {
  const fetch = () => listAlbumPhotos(bookingId, albumId, kind).then((answer) => answer.photos);
  return sharedLoad(photosCache, photosKey(albumId, kind), fetch).catch(() => undefined);
}

export function peekAlbumPhotos(albumId: string, kind = "edited"): AlbumPhoto[] | undefined {
  return photosCache.values.get(photosKey(albumId, kind));
}

export interface AutoSelectOptions extends LoadOptions<AutoSelectAnswer> {
  maxPages?: number;
  photoCount?: number;
  refresh?: boolean;
}

export function loadAutoSelect(
  bookingId: string,
  albumId: string,
  options: AutoSelectOptions = {},
): Promise<AutoSelectAnswer> {
  const { maxPages, photoCount, refresh } = options;
  const ask = (fresh: boolean, signal?: AbortSignal) =>
    getAlbumAutoSelect(bookingId, albumId, { refresh: fresh, maxPages, photoCount }, signal);
  if (refresh) {
    return ask(true, options.signal).then((answer) => {
      options.onUpdate?.(answer);
      return answer;
    });
  }
  const key = `${albumId}:${maxPages ?? 20}:${photoCount ?? ""}`;
  return loadStaleWhileRevalidate(autoSelectCache, key, () => ask(false), options);
}

function dropKeys(cache: SharedCache<unknown>, albumId?: string): void {
  for (const map of [cache.values, cache.inFlight]) {
    if (albumId === undefined) map.clear();
    else for (const key of [...map.keys()]) if (key.startsWith(`${albumId}:`)) map.delete(key);
  }
}

export function invalidateAlbumPhotos(albumId?: string): void {
  dropKeys(photosCache as SharedCache<unknown>, albumId);
}

export function invalidateAutoSelect(albumId?: string): void {
  dropKeys(autoSelectCache as SharedCache<unknown>, albumId);
}
