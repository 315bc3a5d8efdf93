import { describe, expect, it } from "vitest";
import { describePhotoShapes, emptyPageSides, fillSuggestionForEmptySpread } from "./empty_pages";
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

describe("proposals for an empty spread", () => {
  // Three page spreads of four photos, taken a second apart in order; s2 is emptied.
  function album(selectHero = false) {
    const doc = editorDocument(3, 2);
    doc.spreads[2] = {
      ...doc.spreads[2],
      frames: doc.spreads[2].frames.map((frame) => ({ ...frame, photoId: null, layers: [] })),
    };
    if (selectHero) {
      doc.photos = doc.photos.map((photo) =>
        photo.photo_id === "p12" ? { ...photo, hero: true } : photo,
      );
      doc.selectedPhotoIds = [...doc.selectedPhotoIds, "p12"];
    }
    return doc;
  }

  it("proposes the unplaced photos taken between the neighbours, as a pair of one moment", () => {
    expect(fillSuggestionForEmptySpread(album(true), "s2")).toEqual({
      kind: "photos",
      photoIds: ["p4", "p5"],
      shape: "2 landscapes facing each other",
      moment: "Ceremony",
      why: "between_neighbours",
    });
  });

  it("proposes one photo for one page", () => {
    expect(fillSuggestionForEmptySpread(album(), "s2", "page")).toMatchObject({
      kind: "photos",
      photoIds: ["p4"],
      shape: "one landscape",
    });
  });

  it("without unplaced photos, re-lays a page's own photos or borrows from the fullest spread", () => {
    const doc = album();
    doc.selectedPhotoIds = doc.selectedPhotoIds.filter(
      (id) => !["p4", "p5", "p6", "p7"].includes(id),
    );
    expect(fillSuggestionForEmptySpread(doc, "s1", "page")).toEqual({
      kind: "relayout",
      photoCount: 4,
    });
    expect(fillSuggestionForEmptySpread(doc, "s2")).toEqual({
      kind: "borrow",
      fromSpreadId: "s1",
      fromSpreadNumber: 1,
      photoCount: 4,
    });
    doc.spreads = doc.spreads.map((spread) => ({ ...spread, locked: true }));
    expect(fillSuggestionForEmptySpread(doc, "s2")).toEqual({ kind: "none" });
  });
});
