import { describe, expect, it } from "vitest";
import { editorDocument } from "../editor/fixtures";
import type { AlbumSpread } from "../model";
import {
  exportPageList,
  exportSideSizeIn,
  exportSpreadList,
  exportSpreadSizeIn,
  pdfSideRecordName,
  pdfSpreadRecordName,
  pixelSize,
  sideFileName,
  spreadFileName,
} from "./sides";

const album = { width: 12, height: 12 };

/** Front cover, three page spreads (the second one full-spread image), back cover. */
function spreads(): AlbumSpread[] {
  const doc = editorDocument(3);
  const [front, s1, s2, s3, back] = doc.spreads;
  const panorama: AlbumSpread = {
    ...s2,
    frames: [{ ...s2.frames[0], bounds: { x: 0, y: 0, w: 1, h: 1 } }],
  };
  return [front, { ...s1, pageNumbers: [2, 3] }, panorama, s3, back];
}

describe("the sides of a print-sides export", () => {
  it("wraps the covers into one side and prints each sheet front and back", () => {
    const sides = exportPageList(spreads(), 0, { coverWrapSpineIn: 0.5 });
    expect(
      sides.map((side, i) => [side.id, side.kind, side.sheetLabel, sideFileName(side, i)]),
    ).toEqual([
      ["front-wrap", "cover", "Cover wrap (back · spine · front)", "01-cover-wrap.jpg"],
      ["s1-front", "sheet-front", "Sheet 1 · front (page 2)", "02-page-2-front.jpg"],
      ["s1-back", "sheet-back", "Sheet 1 · back (page 3)", "03-page-3-back.jpg"],
      ["s2-front", "sheet-front", "Sheet 2 · front (page 4)", "04-page-4-front.jpg"],
      ["s3-front", "sheet-front", "Sheet 3 · front (page 6)", "05-page-6-front.jpg"],
      ["s3-back", "sheet-back", "Sheet 3 · back (page 7)", "06-page-7-back.jpg"],
    ]);
    expect(sides[0].coverWrap).toEqual({ spineIn: 0.5, backSpreadId: "back" });
    expect(pdfSideRecordName(sides[2], 2)).toBe("PDF page 3 · Sheet 1 · back (page 3)");
  });

  it("prints each cover on its own without a spine width", () => {
    const sides = exportPageList(spreads(), 0.25);
    const covers = sides.filter((side) => side.kind === "cover");
    expect(covers.map((side) => [side.id, side.label, side.boardOverhangIn])).toEqual([
      ["front-cover", "Cover", 0.25],
      ["back-cover", "Back cover", 0.25],
    ]);
    expect(sideFileName(covers[1], sides.length - 1)).toBe("07-cover.jpg");
  });

  it("has nothing to print without spreads", () => {
    expect(exportPageList([], 0, { coverWrapSpineIn: 0.5 })).toEqual([]);
  });
});

describe("the spreads of a spreads export", () => {
  it("names the wrap, each page spread and a lone back cover", () => {
    const all = spreads();
    const wrapped = exportSpreadList(all, { coverWrapSpineIn: 0.5 });
    expect(wrapped.map((item, i) => [item.sheetLabel, spreadFileName(item, i)])).toEqual([
      ["Cover wrap (back · spine · front)", "01-cover-wrap.jpg"],
      ["Pages 2–3 · spread", "02-pages-2-3-spread.jpg"],
      ["Pages 4–5 · spread", "03-pages-4-5-spread.jpg"],
      ["Pages 6–7 · spread", "04-pages-6-7-spread.jpg"],
    ]);
    expect(pdfSpreadRecordName(wrapped[0], 0)).toBe("PDF spread 1 · Cover wrap");
    expect(pdfSpreadRecordName(wrapped[1], 1)).toBe("PDF spread 2 · Pages 2–3");

    const withoutFront = exportSpreadList(all.slice(1), { coverWrapSpineIn: 0.5 });
    const back = withoutFront.at(-1)!;
    expect(spreadFileName(back, withoutFront.length - 1)).toBe("04-back-cover.jpg");
    expect(pdfSpreadRecordName(back, 3)).toBe("PDF spread 4 · Back cover");
  });
});

describe("export sizes at 300 DPI", () => {
  it.each([
    ["a square page", "s1-front", 0.5, 3600, 3600],
    ["the wrap with a half-inch spine", "front-wrap", 0.5, 7350, 3600],
    ["the wrap of a 30-inch custom album", "front-wrap", 0, 18000, 3600],
  ])("%s", (_, id, spineIn, width, height) => {
    const size = id === "front-wrap" && spineIn === 0 ? { width: 30, height: 12 } : album;
    const side = exportPageList(spreads(), 0, { coverWrapSpineIn: spineIn }).find(
      (candidate) => candidate.id === id,
    )!;
    expect(pixelSize(exportSideSizeIn(side, size))).toEqual({
      pixelWidth: width,
      pixelHeight: height,
    });
  });

  it("sizes a page spread two pages wide and never below one pixel", () => {
    const [, pages] = exportSpreadList(spreads(), { coverWrapSpineIn: 0.5 });
    expect(exportSpreadSizeIn(pages, album, 0)).toEqual({ widthIn: 24, heightIn: 12 });
    expect(pixelSize({ widthIn: 0, heightIn: 0.001 })).toEqual({ pixelWidth: 1, pixelHeight: 1 });
  });
});
