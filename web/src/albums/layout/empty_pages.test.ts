import { describe, expect, it } from "vitest";
import { describePhotoShapes, emptyPageSides } from "./empty_pages";
import { regenerateRestRequest } from "./protection";
import { editorDocument } from "../editor/fixtures";
import type { LayoutPhoto } from "./photo_measures";

const shape = (aspect: number, i: number): LayoutPhoto => ({
  photo_id: `p${i}`,
  aspect_ratio: aspect,
});
const P = 0.8;
const L = 1.5;

it.each([
  [[P], "page", "one portrait"],
  [[L], "page", "one landscape"],
  [[P], "spread", "one portrait on its own page"],
  [[L], "spread", "one landscape across the whole spread"],
  [[P, P], "spread", "2 portraits, one on each page"],
  [[L, L], "spread", "2 landscapes facing each other"],
  [[0.95, P], "spread", "a portrait facing a landscape"],
  [[P, L, L], "spread", "1 portrait and 2 landscapes, split across both pages"],
  [[P, P, P], "spread", "3 portraits, split across both pages"],
] as const)("%j in %s mode reads %s", (aspects, mode, text) => {
  expect(describePhotoShapes(aspects.map(shape), mode)).toBe(text);
});

describe("empty pages", () => {
  it("are the sides without a photo of the album, a sideless frame counting as left", () => {
    const doc = editorDocument();
    const spread = doc.spreads[1];
    expect(emptyPageSides(doc, spread)).toEqual([]);
    const [left, right] = spread.frames;
    expect(emptyPageSides(doc, { ...spread, frames: [right] })).toEqual(["left"]);
    expect(emptyPageSides(doc, { ...spread, frames: [{ ...left, pageSide: undefined }] })).toEqual([
      "right",
    ]);
    expect(emptyPageSides(doc, { ...spread, frames: [{ ...left, photoId: "stranger" }] })).toEqual([
      "left",
      "right",
    ]);
    expect(emptyPageSides(doc, doc.spreads[0])).toEqual([]);
  });
});

describe("regenerating around the user's spreads", () => {
  it("asks for the photos not on kept spreads, in the pages left", () => {
    const doc = editorDocument(3);
    doc.pageBudget = { max_pages: 9 };
    doc.spreads[1] = { ...doc.spreads[1], locked: true };
    const request = regenerateRestRequest(doc)!;
    // floor((9 - 1) / 2) = 4 page spreads, one of them kept.
    expect(request).toMatchObject({ maxPages: 7, keptSpreadCount: 1 });
    // The locked spread holds two photos; the front cover is the generator's.
    expect(request.keptPhotoCount).toBe(2);
    expect(request.selectedPhotoIds).not.toContain("p0");
    expect(request.selectedPhotoIds).toContain("p2");
  });

  it("has nothing to ask when every page spread is kept and the budget is used", () => {
    const doc = editorDocument(3);
    doc.pageBudget = { max_pages: 7 };
    doc.spreads = doc.spreads.map((spread) => ({ ...spread, origin: "user" as const }));
    expect(regenerateRestRequest(doc)).toBeNull();
  });
});
