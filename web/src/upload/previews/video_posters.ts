// Posters of local videos: made by the shell from a frame of the file, at most three at a time,
// remembered in memory and in the store under a key made from the video's address. The store
// keeps the newest POSTER_STORE_LIMIT posters in one entry of its own, so the posters neither
// grow without end nor ride along in the keys other code rewrites.
import { assetUrl, storeGet, storeSet, videoThumbnail } from "../../lib";

export const POSTER_STORE_KEY = "local_video_posters";
export const POSTER_STORE_LIMIT = 500;
export const POSTER_CONCURRENCY = 3;

/** "thumb:v1:" and the first 24 hex digits of the SHA-256 of the UTF-8 address. */
export async function localThumbnailKey(sourceUrl: string): Promise<string> {
  const digest = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(sourceUrl));
  const hex = Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
  return `thumb:v1:${hex.slice(0, 24)}`;
}

type StoredPosters = [key: string, poster: string][];

const memory = new Map<string, string>();
let stored: Promise<Map<string, string>> | null = null;

function storedPosters(): Promise<Map<string, string>> {
  stored ??= storeGet<StoredPosters>(POSTER_STORE_KEY)
    .then((list) => new Map(Array.isArray(list) ? list : []))
    .catch(() => new Map<string, string>());
  return stored;
}

/** Keeps the newest `limit` entries (a Map keeps insertion order; re-set entries move last). */
export function trimOldest<K, V>(map: Map<K, V>, limit: number): void {
  for (const key of map.keys()) {
    if (map.size <= limit) break;
    map.delete(key);
  }
}

export async function readLocalThumbnail(sourceUrl: string): Promise<string | null> {
  const key = await localThumbnailKey(sourceUrl);
  const hit = memory.get(key) ?? (await storedPosters()).get(key) ?? null;
  if (hit) memory.set(key, hit);
  return hit;
}

export async function writeLocalThumbnail(sourceUrl: string, poster: string): Promise<void> {
  const key = await localThumbnailKey(sourceUrl);
  memory.set(key, poster);
  trimOldest(memory, POSTER_STORE_LIMIT);
  const posters = await storedPosters();
  posters.delete(key);
  posters.set(key, poster);
  trimOldest(posters, POSTER_STORE_LIMIT);
  await storeSet(POSTER_STORE_KEY, [...posters]).catch(() => undefined);
}

/** The longer side of a poster grabbed in the page from a playing source. */
export const GRABBED_POSTER_MAX_SIDE = 320;

/** The canvas a frame of this size is drawn on: never enlarged, never under one pixel. */
export function grabbedPosterSize(
  width: number,
  height: number,
): { width: number; height: number } {
  const scale = Math.min(1, GRABBED_POSTER_MAX_SIDE / Math.max(width, height));
  return {
    width: Math.max(1, Math.round(width * scale)),
    height: Math.max(1, Math.round(height * scale)),
  };
}

/** Where to look for a frame when the first one gave none: a little way in, or nowhere. */
export function posterSeekSeconds(duration: number): number | null {
  if (!Number.isFinite(duration) || duration <= 0) return null;
  return Math.min(0.5, duration * 0.05);
}

// Frame grabs waiting for one of the POSTER_CONCURRENCY slots.
let running = 0;
const waiting: (() => void)[] = [];

export async function inSlot<T>(work: () => Promise<T>): Promise<T> {
  if (running >= POSTER_CONCURRENCY) await new Promise<void>((resolve) => waiting.push(resolve));
  running += 1;
  try {
    return await work();
  } finally {
    running -= 1;
    waiting.shift()?.();
  }
}

/** The poster of a local video file, from the caches or made now; null when none can be made. */
export async function localVideoPoster(filePath: string): Promise<string | null> {
  const source = assetUrl(filePath);
  const cached = await readLocalThumbnail(source);
  if (cached) return cached;
  try {
    const poster = await inSlot(() => videoThumbnail(filePath));
    if (!poster.startsWith("data:image/")) return null;
    await writeLocalThumbnail(source, poster);
    return poster;
  } catch {
    return null;
  }
}

/** For tests: forgets every poster held in memory. */
export function forgetPostersInMemory(): void {
  memory.clear();
  stored = null;
}
