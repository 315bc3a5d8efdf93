import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import { autoScrollStep, movedPastDragStart } from "./auto_scroll";
import { breakStatus, breakStatusText, breakThumbWidth, nearestBreakIndex } from "./break_marker";
import { overviewRowHeight, overviewTileWidth, previewOrder } from "./overview";
import { spreadRangeLabels, timelineItems, timelineShift, timelineTargetAt } from "./timeline";

describe("edge auto-scroll", () => {
  it.each([
    [100, 0], // the middle of a 0..200 list
    [0, -14], // at the top edge: full speed up
    [16, -7],
    [31, -1],
    [32, 0],
    [184, 7], // 16 from the bottom
    [200, 14],
    [-5, 0], // outside the list
    [205, 0],
  ])("at %i scrolls %i", (position, step) => {
    expect(autoScrollStep(position, 0, 200)).toBe(step);
  });

  it.each([
    [5, 0, false],
    [4, 5, true],
    [6, 0, true],
  ])("a move of (%i, %i) starts a drag: %s", (dx, dy, started) => {
    expect(movedPastDragStart(dx, dy)).toBe(started);
  });
});

describe("timeline", () => {
  const doc = editorDocument(3);

  it("pairs the back cover with the front cover and sizes the thumbnails", () => {
    const items = timelineItems(doc.spreads);
    expect(items.map((item) => [item.kind, item.spread.id, item.index, item.width])).toEqual([
      ["cover-pair", "front", 0, 112],
      ["page", "s1", 1, 96],
      ["page", "s2", 2, 96],
      ["page", "s3", 3, 96],
    ]);
    expect(items[0].backCover?.id).toBe("back");
    expect(timelineItems(doc.spreads.slice(0, 2))[0]).toMatchObject({ kind: "cover", width: 64 });
  });

  it.each([
    // Dragging position 1 (96 wide) to 3: 2 and 3 slide left by 104.
    [1, 3, [0, 0, -104, -104, 0]],
    // Dragging position 3 to 1: 1 and 2 slide right.
    [3, 1, [0, 104, 104, 0, 0]],
    [2, null, [0, 0, 0, 0, 0]],
  ])("from %i to %s shifts %o", (from, to, shifts) => {
    expect([0, 1, 2, 3, 4].map((position) => timelineShift(position, from, to, 96))).toEqual(
      shifts,
    );
  });

  it.each([
    [50, 1, null], // over the cover pair: no target
    [130, 2, 1], // over the first page spread (120 .. 224)
    [130, 1, null], // over itself
    [240, 1, 2],
    [1000, 1, null],
  ])("a pointer at %i dragging %i targets %s", (x, from, target) => {
    expect(timelineTargetAt(x, timelineItems(doc.spreads), from)).toBe(target);
  });
});

describe("overview", () => {
  it.each([
    [1440, 12, 12, 216], // (1360 − 64) / 3 / 2
    [1440, 12, 8, 144],
    [300, 12, 12, 80], // never under 80
  ])("a %i-wide view of a %i×%i album has rows %i high", (width, w, h, row) => {
    expect(overviewRowHeight(width, w, h)).toBe(row);
  });

  it("gives covers one page and page spreads two", () => {
    const doc = editorDocument(1, 2);
    expect(overviewTileWidth(doc.spreads[0], 100, 12, 8)).toBe(150);
    expect(overviewTileWidth(doc.spreads[1], 100, 12, 8)).toBe(300);
  });

  it.each([
    ["a", "c", ["b", "c", "a", "d"]],
    ["d", "b", ["a", "d", "b", "c"]],
    ["a", "a", ["a", "b", "c", "d"]],
  ])("previews %s over %s", (dragged, over, order) => {
    expect(previewOrder(["a", "b", "c", "d"], dragged, over)).toEqual(order);
  });
});

describe("break marker", () => {
  // Three thumbnails 56 wide, 10 apart: gap midpoints at 61 and 127.
  const thumbs = [
    { left: 0, right: 56 },
    { left: 66, right: 122 },
    { left: 132, right: 188 },
  ];
  it.each([
    [0, 1],
    [93, 1],
    [95, 2],
    [500, 2],
  ])("a pointer at %i sets the break before photo %i", (x, index) => {
    expect(nearestBreakIndex(x, thumbs)).toBe(index);
  });

  it("has no gap with one thumbnail", () => {
    expect(nearestBreakIndex(10, thumbs.slice(0, 1))).toBeNull();
  });

  it.each([
    [0.2, 28],
    [1.5, 84],
    [4, 112],
    [null, 56],
  ])("a photo of aspect %s is %i wide", (aspect, width) => {
    expect(breakThumbWidth(aspect)).toBe(width);
  });

  it.each([
    [true, 3, 1, "Unlock this spread to break it."],
    [false, 1, null, "Add another photo to break this spread."],
    [false, 4, null, "Click between two photos to set where the new spread starts."],
    [false, 5, 2, "2 stay · 3 move to a new spread"],
  ])("locked %s, %i photos, marker %s: %s", (locked, count, marker, text) => {
    expect(breakStatusText(breakStatus(locked, count, marker), marker, count)).toBe(text);
  });
});

describe("spread labels", () => {
  it("number page spreads by where they stand, whatever numbers they were read with", () => {
    const doc = editorDocument(3);
    const [front, s1, s2, s3, back] = doc.spreads;
    const moved = [front, { ...s3, pageNumbers: [6, 7] as [number, number] }, s1, s2, back];
    expect([...spreadRangeLabels(moved).values()]).toEqual([
      "Cover",
      "Pages 2–3",
      "Pages 4–5",
      "Pages 6–7",
      "Back cover",
    ]);
  });
});
