import { describe, expect, it } from "vitest";
import {
  REMOVE_CONCURRENCY,
  bulkRemoveText,
  bulkRemoveToast,
  canRemoveFile,
  removeWarning,
  runLimited,
} from "./file_removal";
import type { GalleryFile } from "./types";

const picked: GalleryFile = { file_id: "1", file_name: "a.jpg", selected: true };
const free: GalleryFile = { file_id: "2", file_name: "b.jpg" };
const isPicked = (f: GalleryFile) => f.selected === true;

describe("which files may be removed", () => {
  it.each([
    ["b1", "pending", "all", picked, false],
    ["b1", "pending", "all", free, true],
    ["b1", "delivered", "all", picked, true],
    ["b1", "edited", "edited", picked, true],
    ["b1", "edited", "all", picked, false],
    [null, "delivered", "all", free, false],
    ["b1", "delivered", "all", { file_name: "c.jpg" }, false],
  ] as const)("booking %s, status %s, view %s: %j → %s", (bookingId, status, view, file, ok) => {
    expect(canRemoveFile(file, { bookingId, status, view, isClientSelected: isPicked })).toBe(ok);
  });
});

describe("remove texts", () => {
  it.each([
    [0, false, null],
    [2, false, "This photo was already downloaded 2×."],
    [0, true, "This photo was already hearted by the client."],
    [1, true, "This photo was already downloaded 1× and hearted by the client."],
  ])("warning for %i downloads, liked %s", (downloads, liked, text) => {
    expect(removeWarning(downloads, liked)).toBe(text);
  });

  it("counts the photos that stay and those already touched", () => {
    expect(bulkRemoveText(2, 1, 0)).toEqual([
      "Remove 2 photos from this gallery? They will be deleted from storage. This cannot be undone.",
      "1 client-selected photo stays.",
    ]);
    expect(bulkRemoveText(1, 3, 1)).toEqual([
      "Remove 1 photo from this gallery? It will be deleted from storage. This cannot be undone.",
      "3 client-selected photos stay.",
      "1 of these was already downloaded or hearted by the client.",
    ]);
    expect(bulkRemoveText(4, 0, 2)[1]).toBe(
      "2 of these were already downloaded or hearted by the client.",
    );
  });

  it.each([
    [1, 0, "Removed 1 photo"],
    [3, 0, "Removed 3 photos"],
    [5, 2, "Removed 3 of 5 — 2 failed"],
  ])("toast for %i removals with %i failures", (total, failed, text) => {
    expect(bulkRemoveToast(total, failed)).toBe(text);
  });
});

describe("bulk removal", () => {
  it("keeps at most six requests in flight and counts each failure alone", async () => {
    let inFlight = 0;
    let most = 0;
    const items = Array.from({ length: 1000 }, (_, i) => i);
    const failed = await runLimited(items, REMOVE_CONCURRENCY, async (i) => {
      inFlight += 1;
      most = Math.max(most, inFlight);
      await new Promise((resolve) => setTimeout(resolve, 0));
      inFlight -= 1;
      if (i % 100 === 0) throw new Error("refused");
    });
    expect(most).toBe(6);
    expect(failed).toBe(10);
  });

  it("does nothing for an empty list", async () => {
    expect(await runLimited([], 6, () => Promise.reject(new Error("never")))).toBe(0);
  });
});
