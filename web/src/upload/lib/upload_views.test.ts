import type { UploadQueueItem, UploadStats } from "./upload_types";
import { formatByteSize } from "./byte_size";
import { fileTypeBadge } from "./file_type_badge";
import { parseInvoicePrice } from "./invoice_price";
import {
  panelRows,
  pillTexts,
  shortUploadError,
  uploadedFilesSize,
  uploadTotals,
} from "./progress_rows";
import { assignRowSlots } from "./row_slots";
import { nextRateSample } from "./transfer_rate";
import { initialUploadType, uploadTypeIntro } from "./upload_labels";
import {
  grabbedPosterSize,
  localThumbnailKey,
  posterSeekSeconds,
  trimOldest,
} from "../previews/video_posters";

describe("formatByteSize", () => {
  it.each<[number, boolean, string]>([
    [0, false, "0 B"],
    [1, false, "1.0 B"],
    [1536, false, "1.5 KB"],
    [5 * 1024 ** 2, false, "5.0 MB"],
    [3.25 * 1024 ** 3, false, "3.3 GB"],
    [2 * 1024 ** 4, false, "2048.0 GB"],
    [2 * 1024 ** 4, true, "2.0 TB"],
    [3 * 1024 ** 5, true, "3072.0 TB"],
    [-5, false, "0 B"],
    [Number.NaN, false, "0 B"],
  ])("%d bytes (TB %s) print as %s", (size, tb, text) => {
    expect(formatByteSize(size, tb)).toBe(text);
  });
});

describe("parseInvoicePrice", () => {
  it.each<[string, number | null]>([
    ["", 0],
    ["  ", 0],
    ["0", 0],
    ["12", 12],
    [" 12.50 ", 12.5],
    [".5", 0.5],
    ["7.", 7],
    ["12abc", null],
    ["0x10", null],
    ["1e3", null],
    ["-1", null],
    ["abc", null],
    ["Infinity", null],
    ["1,5", null],
  ])("%j gives %s", (text, price) => {
    expect(parseInvoicePrice(text)).toBe(price);
  });
});

describe("the upload type dialog's first choice and intro", () => {
  it.each<[boolean, boolean, "selection" | "edited" | null, "selection" | "edited" | null]>([
    [true, true, "selection", "selection"],
    [true, true, "edited", "edited"],
    [true, true, null, null],
    [false, true, "selection", "edited"],
    [true, false, "edited", "selection"],
    [false, false, "edited", null],
  ])("review %s, delivery %s, default %s starts on %s", (canReview, canDelivery, def, first) => {
    expect(initialUploadType({ canReview, canDelivery, defaultUploadType: def })).toBe(first);
  });

  it.each<[boolean, boolean, string]>([
    [true, true, "Proofs to choose from, or finals to download."],
    [false, true, "Finished files the client downloads."],
    [true, false, "Proofs the client chooses from."],
    [false, false, "Choose the invoice they belong to."],
  ])("review %s, delivery %s reads %s", (review, delivery, text) => {
    expect(uploadTypeIntro(review, delivery)[0]).toBe(text);
  });
});

describe("file type chips", () => {
  it.each<[string, boolean, string, string]>([
    ["IMG_1.JPEG", false, "JPG", "jpg"],
    ["a.jpg", false, "JPG", "jpg"],
    ["a.png", false, "PNG", "png"],
    ["clip.webm", false, "WEB", "video"],
    ["clip.mov", false, "MOV", "video"],
    ["raw.CR3", false, "CR3", "raw"],
    ["raw.dng", false, "DNG", "raw"],
    ["doc.heic", false, "HEIC", "other"],
    ["README", false, "FILE", "other"],
    ["a.jpg", true, "JPG", "failed"],
  ])("%s (failed %s) shows %s in %s", (name, failed, label, tone) => {
    expect(fileTypeBadge(name, failed)).toEqual({ label, tone });
  });
});

const STATS: UploadStats = {
  total: 9,
  completed: 7,
  failed: 0,
  uploading: 0,
  queued: 2,
  totalBytes: 900,
  sentBytes: 700,
};

function item(id: number, status: UploadQueueItem["status"]): UploadQueueItem {
  return {
    id: `f${id}`,
    name: `IMG_${id}.jpg`,
    path: `/p/${id}`,
    size: 100,
    presignedUrl: "",
    contentType: "image/jpeg",
    status,
    bytesSent: status === "completed" ? 100 : 0,
    attempts: 0,
    uploadType: "selection",
    uploadMethod: "single",
  };
}

describe("the progress views", () => {
  it("lists the failed files, the queued ones and the last five done under a count", () => {
    const files = [
      ...[1, 2, 3, 4, 5, 6, 7].map((i) => item(i, "completed")),
      item(8, "queued"),
      item(9, "failed"),
      item(10, "queued"),
    ];
    const rows = panelRows(files);
    expect(rows.completedNote).toBe("7 files uploaded · 2 remaining");
    expect(rows.failed.map((f) => f.id)).toEqual(["f9"]);
    expect(rows.queued.map((f) => f.id)).toEqual(["f8", "f10"]);
    expect(rows.recentCompleted.map((f) => f.id)).toEqual(["f3", "f4", "f5", "f6", "f7"]);
    expect(panelRows(files.slice(0, 5)).completedNote).toBeNull();
  });

  it.each([
    [
      "review copies made larger",
      [
        { size: 900, originalSize: 200 },
        { size: 700, originalSize: 300 },
      ],
      500,
    ],
    [
      "a RAW file and its proof",
      [
        { size: 5000, originalSize: 5000 },
        { size: 800, isProof: true },
      ],
      5000,
    ],
    ["files sent as they are", [{ size: 100 }, { size: 250 }], 350],
    ["nothing", [], 0],
  ])("sizes the user's own files, not what was sent: %s", (_, parts, bytes) => {
    const files = parts.map((part, i) => ({ ...item(i, "completed"), ...part }));
    expect(uploadedFilesSize(files)).toBe(bytes);
  });

  it("counts a RAW file and its proof as one file uploaded", () => {
    const raws = [1, 2, 3, 4].map((i) => ({ ...item(i, "completed"), name: `RAW_${i}.dng` }));
    const proofs = [1, 2, 3, 4].map((i) => ({
      ...item(10 + i, "completed"),
      name: `RAW_${i}.proof.jpg`,
      isProof: true,
    }));
    const rows = panelRows([...raws, ...proofs, item(20, "queued")]);
    expect(rows.completedNote).toBeNull();
    expect(
      panelRows([...raws, ...proofs, item(21, "completed"), item(22, "completed")]),
    ).toMatchObject({ completedNote: "6 files uploaded" });
  });

  it.each<[string, string[], string[], Record<string, number>]>([
    ["the first drawing numbers the rows", [], ["a", "b"], { a: 0, b: 1 }],
    ["a file that stays keeps its row", ["a", "b", "c"], ["b", "c"], { b: 1, c: 2 }],
    [
      "a file coming in takes the row given up",
      ["a", "b", "c"],
      ["b", "c", "d"],
      { b: 1, c: 2, d: 0 },
    ],
    ["rows given up go in their order", ["a", "b", "c"], ["c", "d", "e"], { c: 2, d: 0, e: 1 }],
    ["a longer list gets new rows", ["a", "b"], ["b", "x", "y"], { b: 1, x: 0, y: 2 }],
  ])("keys the rows in view: %s", (_, before, now, expected) => {
    const previous = assignRowSlots(new Map(), before);
    expect(Object.fromEntries(assignRowSlots(previous, now))).toEqual(expected);
  });

  it.each<[string | undefined, string]>([
    ["HTTP 403 Forbidden: Signature expired", "Signature expired"],
    ["HTTP 500: ", "Upload failed"],
    ["Request failed: timeout", "Request failed: timeout"],
    [undefined, "Upload failed"],
  ])("shows the error %j as %j", (error, text) => {
    expect(shortUploadError(error)).toBe(text);
  });

  it.each<[Partial<UploadStats>, number | null, number | null, number]>([
    [{}, null, null, (700 / 900) * 100],
    [{}, 20, 1400, 50],
    [{ sentBytes: 2000 }, null, null, 100],
    [{ totalBytes: 0, sentBytes: 0 }, null, null, 0],
  ])("takes the session totals first (%j, %s, %s)", (patch, files, bytes, percent) => {
    expect(uploadTotals({ ...STATS, ...patch }, files, bytes).percent).toBeCloseTo(percent);
  });

  it.each<[string, Partial<UploadStats>, string | null, boolean, string, string]>([
    ["preparing", { total: 0 }, "Preparing 3 files…", false, "Preparing…", "Preparing 3 files…"],
    [
      "preparing with files",
      {},
      "Preparing 3 files…",
      false,
      "Uploading…",
      "7/9 · Preparing 3 files…",
    ],
    ["uploading", {}, null, false, "Uploading · Ceremony", "7/9 · 78% · Review"],
    ["failed", { failed: 2 }, null, false, "2 failed", "7/9 · 78% · Review"],
    ["complete", { completed: 9 }, null, true, "Upload complete", "9 files · 900.0 B"],
  ])("the pill while %s", (_, patch, preparing, complete, title, subtitle) => {
    const texts = pillTexts(
      {
        stats: { ...STATS, ...patch },
        preparingStatus: preparing,
        isComplete: complete,
        eventDisplayName: "Ceremony",
        uploadTypeDisplay: "Review",
      },
      (bytes) => formatByteSize(bytes),
    );
    expect(texts).toEqual({ title, subtitle });
  });

  it("sizes a finished run in the pill by the user's own files, as the summary does", () => {
    const files = [
      { ...item(1, "completed"), size: 900, originalSize: 300 },
      { ...item(2, "completed"), size: 400, isProof: true },
    ];
    const texts = pillTexts(
      { stats: { ...STATS, total: 1, completed: 1 }, isComplete: true, files },
      (bytes) => formatByteSize(bytes),
    );
    expect(texts.subtitle).toBe("1 file · 300.0 B");
  });

  it("smooths the rate and samples at most every 0.3 s", () => {
    let sample = nextRateSample(null, 0, 0);
    sample = nextRateSample(sample, 1000, 200);
    expect(sample.rate).toBe(0);
    sample = nextRateSample(sample, 1000, 1000);
    expect(sample.rate).toBeCloseTo(300);
    sample = nextRateSample(sample, 2000, 2000);
    expect(sample.rate).toBeCloseTo(0.7 * 300 + 0.3 * 1000);
  });
});

describe("video poster keys and bounds", () => {
  it("keys a source by the first 24 hex digits of its SHA-256", async () => {
    // SHA-256("abc") = ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad
    expect(await localThumbnailKey("abc")).toBe("thumb:v1:ba7816bf8f01cfea414140de");
  });

  it("keeps only the newest entries", () => {
    const map = new Map([1, 2, 3, 4, 5].map((n) => [n, n]));
    map.delete(2);
    map.set(2, 2);
    trimOldest(map, 3);
    expect([...map.keys()]).toEqual([4, 5, 2]);
  });

  it.each([
    [1920, 1080, { width: 320, height: 180 }],
    [1080, 1920, { width: 180, height: 320 }],
    [200, 100, { width: 200, height: 100 }],
    [4000, 2, { width: 320, height: 1 }],
  ])("draws a %i × %i frame on a canvas of at most 320 px", (width, height, canvas) => {
    expect(grabbedPosterSize(width, height)).toEqual(canvas);
  });

  it.each([
    [60, 0.5],
    [4, 0.2],
    [0, null],
    [Number.NaN, null],
    [Number.POSITIVE_INFINITY, null],
  ])("looks for a frame of a %s s video at %s s", (duration, seconds) => {
    expect(posterSeekSeconds(duration)).toBe(seconds);
  });
});
