import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import * as lib from "../../lib";
import type { AlbumPhoto } from "../../lib";
import {
  invalidateAlbumPhotos,
  invalidateAutoSelect,
  loadAlbumPhotos,
  loadAutoSelect,
  peekAlbumPhotos,
} from "./photo_caches";

vi.mock("../../lib", async (original) => ({
  ...(await original<typeof import("../../lib")>()),
  listAlbumPhotos: vi.fn(),
  getAlbumAutoSelect: vi.fn(),
}));

const api = vi.mocked(lib);
/** An answer after 20 ms, or an abort error when the request's signal is cancelled first. */
const later = <T>(value: T, signal?: AbortSignal) =>
  new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => resolve(value), 20);
    signal?.addEventListener("abort", () => {
      clearTimeout(timer);
      reject(new DOMException("aborted", "AbortError"));
    });
  });
let version = 0;
const list = (): AlbumPhoto[] => [{ photo_id: `p${++version}` }];

beforeEach(() => {
  vi.useFakeTimers();
  api.listAlbumPhotos.mockImplementation((_b, _a, _k, signal) => later({ photos: list() }, signal));
  api.getAlbumAutoSelect.mockImplementation(() => later({ photo_ids: [`s${++version}`] }));
});

afterEach(() => {
  invalidateAlbumPhotos();
  invalidateAutoSelect();
  vi.useRealTimers();
  vi.clearAllMocks();
});

describe("loadAlbumPhotos", () => {
  it("shares one request between two loads of the same album and kind", async () => {
    const first = loadAlbumPhotos("b1", "a1");
    const second = loadAlbumPhotos("b1", "a1");
    await vi.advanceTimersByTimeAsync(20);
    expect(await first).toEqual(await second);
    expect(api.listAlbumPhotos).toHaveBeenCalledTimes(1);
    expect(api.listAlbumPhotos.mock.calls[0].slice(0, 3)).toEqual(["b1", "a1", "edited"]);
  });

  it("answers a cached list at once and hands over the refreshed one", async () => {
    const loading = loadAlbumPhotos("b1", "a1");
    await vi.advanceTimersByTimeAsync(20);
    const cached = await loading;
    const updates: AlbumPhoto[][] = [];
    expect(await loadAlbumPhotos("b1", "a1", "edited", { onUpdate: (p) => updates.push(p) })).toBe(
      cached,
    );
    expect(updates).toEqual([cached]);
    await vi.advanceTimersByTimeAsync(20);
    expect(updates).toHaveLength(2);
    expect(updates[1]).not.toEqual(cached);
    expect(peekAlbumPhotos("a1")).toEqual(updates[1]);
  });

  it("keeps the cached list when the background refresh fails", async () => {
    const loading = loadAlbumPhotos("b1", "a1");
    await vi.advanceTimersByTimeAsync(20);
    const cached = await loading;
    api.listAlbumPhotos.mockRejectedValueOnce(new Error("offline"));
    await loadAlbumPhotos("b1", "a1");
    await vi.advanceTimersByTimeAsync(20);
    expect(peekAlbumPhotos("a1")).toBe(cached);
  });

  it("lets the other caller finish when the first one gives up on a shared load", async () => {
    const controller = new AbortController();
    const first = loadAlbumPhotos("b1", "a1", "edited", { signal: controller.signal });
    const second = loadAlbumPhotos("b1", "a1");
    controller.abort();
    await expect(first).rejects.toThrow(/abort/i);
    await vi.advanceTimersByTimeAsync(20);
    await expect(second).resolves.toHaveLength(1);
    expect(peekAlbumPhotos("a1")).toBeDefined();
  });

  it("drops only the invalidated album's keys", async () => {
    const loads = [
      loadAlbumPhotos("b1", "a1", "edited"),
      loadAlbumPhotos("b1", "a1", "selection"),
      loadAlbumPhotos("b1", "a10", "edited"),
    ];
    await vi.advanceTimersByTimeAsync(20);
    await Promise.all(loads);
    invalidateAlbumPhotos("a1");
    expect(peekAlbumPhotos("a1", "edited")).toBeUndefined();
    expect(peekAlbumPhotos("a1", "selection")).toBeUndefined();
    expect(peekAlbumPhotos("a10", "edited")).toBeDefined();
  });
});

describe("loadAutoSelect", () => {
  it("with refresh asks anew and neither reads nor fills the cache", async () => {
    const first = loadAutoSelect("b1", "a1", { maxPages: 30 });
    await vi.advanceTimersByTimeAsync(20);
    const cached = await first;
    const fresh = loadAutoSelect("b1", "a1", { maxPages: 30, refresh: true });
    await vi.advanceTimersByTimeAsync(20);
    expect(await fresh).not.toEqual(cached);
    expect(api.getAlbumAutoSelect.mock.calls[1][2]).toEqual({
      refresh: true,
      maxPages: 30,
      photoCount: undefined,
    });
    expect(await loadAutoSelect("b1", "a1", { maxPages: 30 })).toBe(cached);
  });

  it("keys the cache by page limit and photo count", async () => {
    const loads = [loadAutoSelect("b1", "a1"), loadAutoSelect("b1", "a1", { maxPages: 20 })];
    const other = loadAutoSelect("b1", "a1", { photoCount: 80 });
    await vi.advanceTimersByTimeAsync(20);
    await Promise.all([...loads, other]);
    expect(api.getAlbumAutoSelect).toHaveBeenCalledTimes(2);
  });
});
