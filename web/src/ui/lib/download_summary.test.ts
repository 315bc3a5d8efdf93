import {
  downloadProgressPercent,
  downloadSummary,
  downloadSummaryTone,
  pluralCount,
} from "./download_summary";

describe("download summary", () => {
  it.each([
    [
      { saved: 3, failed: [], cancelled: false },
      3,
      1,
      "Saved 3 files. 1 video still processing, skipped",
      "success",
    ],
    [
      { saved: 1, failed: ["a.jpg", "b.jpg", "c.jpg"], cancelled: false },
      4,
      0,
      "Saved 1 of 4 — 3 failed",
      "success",
    ],
    [
      { saved: 0, failed: ["a.jpg", "b.jpg"], cancelled: false },
      2,
      0,
      "Saved 0 of 2 — 2 failed",
      "error",
    ],
    [{ saved: 1, failed: [], cancelled: true }, 20, 0, "Stopped after 1 file", "success"],
    [
      { saved: 0, failed: ["a.jpg"], cancelled: true },
      20,
      2,
      "Stopped after 0 files. 2 videos still processing, skipped",
      "success",
    ],
    [{ saved: 1, failed: [], cancelled: false }, 1, 0, "Saved 1 file", "success"],
    [{ saved: 0, failed: [], cancelled: false }, 1, 0, "Saved 0 files", "error"],
  ] as const)(
    "%j of %s with %s skipped reads %j (%s)",
    (summary, requested, skipped, text, tone) => {
      expect(downloadSummary(summary, requested, skipped)).toBe(text);
      expect(downloadSummaryTone(summary)).toBe(tone);
    },
  );

  it.each([
    [0, "file", "0 files"],
    [1, "file", "1 file"],
    [3, "video", "3 videos"],
  ])("counts %s %s as %j", (count, word, expected) => {
    expect(pluralCount(count, word)).toBe(expected);
  });

  it.each([
    [0, 0, 0],
    [1, 3, 33],
    [2, 3, 67],
    [20, 20, 100],
  ])("fills the bar to %s of %s as %s %%", (completed, total, percent) => {
    expect(downloadProgressPercent(completed, total)).toBe(percent);
  });
});
