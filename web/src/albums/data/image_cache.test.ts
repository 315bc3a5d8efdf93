import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import * as lib from "../../lib";
import { APP_STORE_FILE, type AlbumPhoto } from "../../lib";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import {
  albumPhotoDisplayUrl,
  assetUrlPath,
  cacheAlbumImages,
  cacheAlbumImagesInBackground,
  cachedAlbumImageUrl,
  loadAlbumImageCacheIndex,
  readCachedAlbumImage,
  resetAlbumImageCacheIndex,
  runWithConcurrency,
} from "./image_cache";

vi.mock("../../lib", async (original) => ({
  ...(await original<typeof import("../../lib")>()),
  getAlbumDownloadUrls: vi.fn(),
}));

const api = vi.mocked(lib);
const later = <T>(value: T, ms = 10) =>
  new Promise<T>((resolve) => setTimeout(() => resolve(value), ms));

const SIGNED = "?X-Amz-Signature=s3cr3t";
const photos = (count: number, from = 0): AlbumPhoto[] =>
  Array.from({ length: count }, (_, i) => ({
    photo_id: `p${from + i}`,
    export_storage_key: `export/${from + i}.jpg`,
  }));

let shell: FakeShell;
let inFlight = 0;
let mostInFlight = 0;
let nativeBatches: { storage_key: string }[][] = [];

const stored = (bookingId: string) =>
  shell.stores.get(APP_STORE_FILE)?.get(`album_image_cache_${bookingId}`) as
    Record<string, string> | undefined;

beforeEach(() => {
  vi.useFakeTimers();
  shell = installFakeShell();
  inFlight = mostInFlight = 0;
  nativeBatches = [];
  api.getAlbumDownloadUrls.mockImplementation((bookingId, _album, keys) =>
    later({
      booking_id: bookingId,
      urls: keys.map((key) => ({ storage_key: key, presigned_url: `https://cdn/${key}${SIGNED}` })),
    }),
  );
  shell.handle("cache_album_images", async (args) => {
    const items = args.items as { storage_key: string; cache_key: string }[];
    nativeBatches.push(items);
    mostInFlight = Math.max(mostInFlight, ++inFlight);
    await later(null, 30);
    inFlight--;
    return items.map((item) => ({
      storage_key: item.storage_key,
      path: `/cache/${item.cache_key}`,
    }));
  });
});

afterEach(() => {
  resetAlbumImageCacheIndex();
  shell.restore();
  vi.useRealTimers();
  vi.clearAllMocks();
});

async function settle<T>(promise: Promise<T>): Promise<T> {
  await vi.runAllTimersAsync();
  return promise;
}

describe("cacheAlbumImages", () => {
  it("caches 250 images in 3 address requests and 42 native calls, at most 4 at once", async () => {
    const progress: [number, number][] = [];
    await settle(
      cacheAlbumImages("b1", "a1", photos(250), { onProgress: (d, t) => progress.push([d, t]) }),
    );
    expect(api.getAlbumDownloadUrls.mock.calls.map((call) => call[2].length)).toEqual([
      100, 100, 50,
    ]);
    expect(nativeBatches).toHaveLength(42);
    expect(Math.max(...nativeBatches.map((batch) => batch.length))).toBe(6);
    expect(mostInFlight).toBe(4);
    expect(progress.at(-1)).toEqual([250, 250]);
    expect(Object.keys(stored("b1") ?? {})).toHaveLength(250);
    expect(nativeBatches[0][0]).toMatchObject({ cache_key: "b1::export/0.jpg" });
  });

  it("caches two photos with the same export key once", async () => {
    const twins = [...photos(1), { photo_id: "twin", export_storage_key: "export/0.jpg" }];
    await settle(cacheAlbumImages("b1", "a1", twins));
    expect(nativeBatches.flat()).toHaveLength(1);
  });

  it("hands the shell every key again, so a cached file that has gone is fetched anew", async () => {
    shell.stores.set(
      APP_STORE_FILE,
      new Map([["album_image_cache_b1", { "export/0.jpg": "/gone" }]]),
    );
    const progress: [number, number][] = [];
    await settle(
      cacheAlbumImages("b1", "a1", photos(2), { onProgress: (d, t) => progress.push([d, t]) }),
    );
    expect(nativeBatches.flat().map((item) => item.storage_key)).toEqual([
      "export/0.jpg",
      "export/1.jpg",
    ]);
    expect(stored("b1")?.["export/0.jpg"]).toBe("/cache/b1::export/0.jpg");
    expect(progress).toEqual([
      [1, 2],
      [2, 2],
    ]);
  });

  it("keeps what the other window cached meanwhile", async () => {
    await settle(loadAlbumImageCacheIndex("b1"));
    shell.stores.set(APP_STORE_FILE, new Map([["album_image_cache_b1", { "other.jpg": "/o" }]]));
    await settle(cacheAlbumImages("b1", "a1", photos(1)));
    expect(stored("b1")).toEqual({ "other.jpg": "/o", "export/0.jpg": "/cache/b1::export/0.jpg" });
    expect(cachedAlbumImageUrl("b1", "other.jpg")).toBeDefined();
  });

  it("keeps the batches that finished when one fails", async () => {
    let calls = 0;
    shell.handle("cache_album_images", async (args) => {
      const items = args.items as { storage_key: string; cache_key: string }[];
      const failing = ++calls === 2;
      await later(null, failing ? 50 : 10);
      if (failing) throw "Download failed";
      return items.map((item) => ({
        storage_key: item.storage_key,
        path: `/c/${item.storage_key}`,
      }));
    });
    const outcome = cacheAlbumImages("b1", "a1", photos(12)).catch((error: unknown) => error);
    expect(await settle(outcome)).toMatchObject({ message: "Download failed" });
    expect(Object.keys(stored("b1") ?? {})).toHaveLength(6);
  });

  it("stops before any request when cancelled", async () => {
    const controller = new AbortController();
    controller.abort();
    const outcome = cacheAlbumImages("b1", "a1", photos(3), { signal: controller.signal }).catch(
      (error: unknown) => error,
    );
    expect(await settle(outcome)).toMatchObject({ name: "AbortError", message: "Aborted" });
    expect(api.getAlbumDownloadUrls).not.toHaveBeenCalled();
  });
});

describe("cacheAlbumImagesInBackground", () => {
  it("logs a failure without the signed part of the address", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    shell.handle("cache_album_images", (args) => {
      const [item] = args.items as { url: string }[];
      throw `Failed to download ${item.url}`;
    });
    cacheAlbumImagesInBackground("b1", "a1", photos(1));
    await vi.runAllTimersAsync();
    const text = warn.mock.calls.flat().join(" ");
    expect(text).toContain("[album-image-cache] background cache failed:");
    expect(text).toContain("https://cdn/export/0.jpg");
    expect(text).not.toContain("s3cr3t");
    warn.mockRestore();
  });
});

describe("album photo addresses", () => {
  it("shows a cached photo from its local file and reads the path back", async () => {
    await settle(cacheAlbumImages("b1", "a1", [{ photo_id: "p", storage_key: "raw.jpg" }]));
    const url = albumPhotoDisplayUrl({ photo_id: "p", storage_key: "raw.jpg" }, "b1");
    expect(assetUrlPath(url)).toBe("/cache/b1::raw.jpg");
  });

  it("reads a cached image's bytes from its file, and nothing for a network address", async () => {
    shell.handle("read_file_bytes", (args) =>
      args.path === "/cache/b1::raw.jpg" ? [1, 2, 3] : [],
    );
    await settle(cacheAlbumImages("b1", "a1", [{ photo_id: "p", storage_key: "raw.jpg" }]));
    const url = cachedAlbumImageUrl("b1", "raw.jpg") ?? "";
    expect(await readCachedAlbumImage(url)).toEqual(Uint8Array.from([1, 2, 3]));
    expect(await readCachedAlbumImage("https://cdn/raw.jpg")).toBeNull();
  });

  it.each([["  "], [""]])("gives no local address for the blank key %j", (key) => {
    expect(cachedAlbumImageUrl("b1", key)).toBeUndefined();
  });

  it("shows photos from the network outside the desktop shell", async () => {
    shell.restore();
    await cacheAlbumImages("b1", "a1", photos(1));
    expect(cachedAlbumImageUrl("b1", "export/0.jpg")).toBeUndefined();
    expect(albumPhotoDisplayUrl(photos(1)[0], "b1")).toMatch(/^https?:/);
    expect(api.getAlbumDownloadUrls).not.toHaveBeenCalled();
  });
});

describe("runWithConcurrency", () => {
  it("takes the items in order with at most n at once", async () => {
    const started: number[] = [];
    let running = 0;
    let most = 0;
    const run = runWithConcurrency([5, 1, 1, 1, 1], 2, async (ms, index) => {
      started.push(index);
      most = Math.max(most, ++running);
      await later(null, ms);
      running--;
    });
    await settle(run);
    expect(started).toEqual([0, 1, 2, 3, 4]);
    expect(most).toBe(2);
  });
});
