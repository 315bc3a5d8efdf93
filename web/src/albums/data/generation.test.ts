import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import * as lib from "../../lib";
import type { AlbumGenerateRequest, AlbumPhoto } from "../../lib";
import { isGenerationCancelled } from "./cancellation";
import {
  activeGeneration,
  cancelActiveGeneration,
  generateAlbum,
  type GenerationProgress,
} from "./generation";

vi.mock("../../lib", async (original) => ({
  ...(await original<typeof import("../../lib")>()),
  listAlbumPhotos: vi.fn(),
  analyzeAlbumPhotos: vi.fn(),
  startAlbumGenerateJob: vi.fn(),
  getAlbumGenerateJob: vi.fn(),
  cancelAlbumGeneration: vi.fn(),
}));

const api = vi.mocked(lib);
const LATENCY_MS = 5;
const later = <T>(value: T) =>
  new Promise<T>((resolve) => setTimeout(() => resolve(value), LATENCY_MS));

const request = (ids: string[]): AlbumGenerateRequest => ({
  selected_photo_ids: ids,
  max_pages: 20,
  album_size: { width_in: 12, height_in: 12 } as never,
  options: { prefer_spreads: true, include_cover: true, style: "classic" },
  wait_for_analysis: true,
});

const photo = (id: string, analysis_status: string): AlbumPhoto => ({
  photo_id: id,
  analysis_status,
});
const layout = { spreads: [] } as never;

/** The service's photo lists, one per call; the last one repeats. */
function photoLists(...lists: AlbumPhoto[][]) {
  let call = 0;
  api.listAlbumPhotos.mockImplementation(() => {
    const photos = lists[Math.min(call++, lists.length - 1)];
    return later({ photos });
  });
}

function jobStatuses(...statuses: string[]) {
  api.startAlbumGenerateJob.mockImplementation(() => later({ job_id: "job-1", warnings: [] }));
  let call = 0;
  api.getAlbumGenerateJob.mockImplementation(() => {
    const status = statuses[Math.min(call++, statuses.length - 1)];
    return later(
      status === "completed"
        ? { status, album: layout, photos: [photo("p1", "ready")] }
        : { status },
    );
  });
}

/** The gaps between the timers the generation set for its waits (latency timers left out). */
function pollWaits(spy: { mock: { calls: unknown[][] } }): number[] {
  return spy.mock.calls.map((call) => call[1] as number).filter((ms) => ms !== LATENCY_MS);
}

beforeEach(() => {
  vi.useFakeTimers();
  api.analyzeAlbumPhotos.mockImplementation(() => later(undefined));
  api.cancelAlbumGeneration.mockResolvedValue(undefined);
});

afterEach(async () => {
  await cancelActiveGeneration();
  vi.useRealTimers();
  vi.clearAllMocks();
});

describe("generateAlbum", () => {
  it("polls the analysis at 800, 1200, 1800, 2500 and 2500 ms, then lays the album out", async () => {
    const pending = [photo("p1", "pending")];
    photoLists(pending, pending, pending, pending, pending, [photo("p1", "ready")]);
    jobStatuses("completed");
    const timers = vi.spyOn(globalThis, "setTimeout");
    const done = generateAlbum("b1", "a1", request(["p1"]));
    await vi.runAllTimersAsync();
    await expect(done).resolves.toMatchObject({ album: layout, warnings: [] });
    expect(pollWaits(timers)).toEqual([800, 1200, 1800, 2500, 2500]);
    expect(api.analyzeAlbumPhotos).toHaveBeenCalledWith("b1", "a1", ["p1"], false, undefined);
    expect(api.startAlbumGenerateJob.mock.calls[0][2]).toMatchObject({ wait_for_analysis: false });
  });

  it("retries a failed photo once, then ends with the failure", async () => {
    photoLists(
      [photo("p1", "pending"), photo("p2", "ready")],
      [photo("p1", "failed"), photo("p2", "ready")],
    );
    const messages: string[] = [];
    const done = generateAlbum("b1", "a1", request(["p1", "p2"]), {
      onProgress: (p) => messages.push(p.message),
    });
    const outcome = expect(done).rejects.toThrow(
      "Analysis failed for 1 photo(s). Deselect them or try again later.",
    );
    await vi.runAllTimersAsync();
    await outcome;
    expect(messages).toContain("Retrying 1 failed photo…");
    expect(api.analyzeAlbumPhotos).toHaveBeenCalledTimes(2);
    expect(api.analyzeAlbumPhotos.mock.calls[1][2]).toEqual(["p1"]);
    expect(activeGeneration("a1")).toBeUndefined();
  });

  it.each([
    [
      "analysis",
      () => photoLists([photo("p1", "pending"), photo("p2", "ready"), photo("p3", "pending")]),
      "Analysis is taking too long — 2 photos still pending. Try again in a few minutes.",
    ],
    [
      "layout job",
      () => {
        photoLists([photo("p1", "ready")]);
        jobStatuses("running");
      },
      "Album generation timed out — try again in a moment",
    ],
  ])("gives up on an endless %s", async (_name, arrange, message) => {
    arrange();
    const done = generateAlbum("b1", "a1", request(["p1", "p2", "p3"])).catch(
      (error: unknown) => error,
    );
    await vi.advanceTimersByTimeAsync(910_000);
    expect(((await done) as Error).message).toBe(message);
  });

  it("reports the queued and running job before resolving with the album", async () => {
    photoLists([photo("p1", "ready")]);
    jobStatuses("queued", "running", "completed");
    const progress: GenerationProgress[] = [];
    const done = generateAlbum("b1", "a1", request(["p1"]), {
      onProgress: (p) => progress.push(p),
    });
    await vi.runAllTimersAsync();
    await expect(done).resolves.toMatchObject({ album: layout });
    expect(progress.filter((p) => p.phase === "layout").map((p) => p.message)).toEqual([
      "Starting album layout…",
      "Queued for layout generation…",
      "Generating album layout…",
    ]);
  });

  it.each([
    [
      "a failure the service names cancelled",
      { status: "failed", error: "Job Cancelled by user" },
      "cancelled",
    ],
    ["a plain failure", { status: "failed", error: "Out of templates" }, "Out of templates"],
    ["a failure without text", { status: "failed" }, "Album generation failed"],
    [
      "a result without album",
      { status: "completed", photos: [] },
      "Album generation completed but result was empty",
    ],
  ])("ends on %s", async (_name, job, expected) => {
    photoLists([photo("p1", "ready")]);
    api.startAlbumGenerateJob.mockImplementation(() => later({ job_id: "j", warnings: [] }));
    api.getAlbumGenerateJob.mockImplementation(() => later(job as never));
    const done = generateAlbum("b1", "a1", request(["p1"])).catch((error: unknown) => error);
    await vi.runAllTimersAsync();
    const error = await done;
    if (expected === "cancelled") expect(isGenerationCancelled(error)).toBe(true);
    else expect((error as Error).message).toBe(expected);
  });

  it("refuses a second generation of the same album but not of another", async () => {
    photoLists([photo("p1", "ready")]);
    jobStatuses("completed");
    const first = generateAlbum("b1", "a1", request(["p1"]));
    await expect(generateAlbum("b1", "a1", request(["p1"]))).rejects.toThrow(
      "Album generation is already in progress for this album.",
    );
    const other = generateAlbum("b1", "a2", request(["p1"]));
    await vi.runAllTimersAsync();
    await expect(first).resolves.toBeTruthy();
    await expect(other).resolves.toBeTruthy();
  });

  it("keeps each album's running job cancellable when another album starts", async () => {
    photoLists([photo("p1", "ready"), photo("p2", "ready")]);
    jobStatuses("running");
    const controller = new AbortController();
    const first = generateAlbum("b1", "a1", request(["p1"]), { signal: controller.signal });
    const firstSettled = first.catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(100);
    const other = new AbortController();
    const second = generateAlbum("b1", "a2", request(["p2"]), { signal: other.signal });
    const secondSettled = second.catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(10);
    await cancelActiveGeneration("a1");
    controller.abort();
    await vi.advanceTimersByTimeAsync(10);
    expect(api.cancelAlbumGeneration).toHaveBeenCalledWith("b1", "a1", ["p1"], "job-1");
    expect(isGenerationCancelled(await firstSettled)).toBe(true);
    expect(activeGeneration("a2")).toBeDefined();
    other.abort();
    await vi.advanceTimersByTimeAsync(10);
    expect(isGenerationCancelled(await secondSettled)).toBe(true);
  });

  it("stops within the current wait when cancelled during analysis", async () => {
    photoLists([photo("p1", "pending")]);
    const controller = new AbortController();
    const done = generateAlbum("b1", "a1", request(["p1"]), { signal: controller.signal }).catch(
      (error: unknown) => error,
    );
    await vi.advanceTimersByTimeAsync(100);
    const listsBefore = api.listAlbumPhotos.mock.calls.length;
    controller.abort();
    expect(isGenerationCancelled(await done)).toBe(true);
    expect(api.listAlbumPhotos.mock.calls.length).toBe(listsBefore);
    expect(activeGeneration("a1")).toBeUndefined();
  });
});

describe("forced analysis", () => {
  it("counts skipped photos as done", async () => {
    photoLists(
      [photo("p1", "ready"), photo("p2", "skipped")],
      [photo("p1", "pending"), photo("p2", "pending")],
      [photo("p1", "ready"), photo("p2", "skipped")],
    );
    jobStatuses("completed");
    const messages: string[] = [];
    const done = generateAlbum("b1", "a1", request(["p1", "p2"]), {
      analysisMode: "force-reanalyze",
      onProgress: (p) => messages.push(p.message),
    });
    await vi.advanceTimersByTimeAsync(60_000);
    await expect(done).resolves.toBeTruthy();
    expect(messages).toContain("Photos analyzed (2/2)");
    expect(api.analyzeAlbumPhotos).toHaveBeenCalledWith("b1", "a1", ["p1", "p2"], true, undefined);
  });

  it("asks metadata only for photos without orientation and size once all are analysed", async () => {
    const sized = { ...photo("p1", "ready"), width: 10, height: 8 };
    photoLists([sized, photo("p2", "ready")]);
    jobStatuses("completed");
    const done = generateAlbum("b1", "a1", request(["p1", "p2"]), {
      analysisMode: "refresh-metadata",
    });
    await vi.runAllTimersAsync();
    await done;
    expect(api.analyzeAlbumPhotos).toHaveBeenCalledWith("b1", "a1", ["p2"], true, undefined);
  });
});
