import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import {
  bookSides,
  isBoardSide,
  isHardSheet,
  keptSides,
  viewCount,
  viewLabel,
  viewOfSpread,
  viewSides,
} from "./book";

describe("the book of an album", () => {
  it("makes eight sides and five views of one page spread", () => {
    const sides = bookSides(editorDocument(1).spreads);
    expect(sides.map((side) => side.label)).toEqual([
      "Cover",
      "Inside cover",
      "Flyleaf",
      "Page 2",
      "Page 3",
      "Flyleaf",
      "Inside back cover",
      "Back cover",
    ]);
    expect(viewCount(sides.length)).toBe(5);
    expect(viewSides(0, 8)).toEqual({ left: null, right: 0 });
    expect(viewSides(2, 8)).toEqual({ left: 3, right: 4 });
    expect(viewSides(4, 8)).toEqual({ left: 7, right: null });
    expect(viewLabel(sides, 2)).toBe("Page 2 · Page 3");
    expect(viewLabel(sides, 0)).toBe("Cover");
  });

  it("has no sides without spreads", () => {
    expect(bookSides([])).toEqual([]);
  });

  it.each([
    [0, true],
    [1, true],
    [2, false],
    [5, false],
    [6, true],
    [7, true],
  ])("side %i of eight is a board: %s", (index, board) => {
    expect(isBoardSide(index, 8)).toBe(board);
  });

  it.each([
    [0, true],
    [1, false],
    [3, true],
  ])("sheet %i of eight sides is hard: %s", (sheet, hard) => {
    expect(isHardSheet(sheet, 8)).toBe(hard);
  });

  it("opens at the view of a spread's first side", () => {
    const sides = bookSides(editorDocument(3).spreads);
    expect(viewOfSpread(sides, 2)).toBe(3);
    expect(viewOfSpread(sides, 9)).toBe(0);
  });

  it("keeps decoded only the sides of the views two either side of the current one", () => {
    expect([...keptSides(0, 12)].sort((a, b) => a - b)).toEqual([0, 1, 2, 3, 4]);
    expect([...keptSides(4, 12)].sort((a, b) => a - b)).toEqual([3, 4, 5, 6, 7, 8, 9, 10, 11]);
  });
});
