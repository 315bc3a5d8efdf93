import { describe, expect, it } from "vitest";
import { editorDocument, editorPhoto } from "../editor/fixtures";
import type { AlbumDocument, AlbumSpread } from "../model";
import { applySpreadSuggestion, newBlankSpread } from "./frames";
import { spreadPhotoIds } from "./photo_measures";
import { aiSignature, spreadProtection } from "./protection";
import { mergeRegeneratedAlbum } from "./regeneration";
import { suggestForPhotos } from "./suggestions";

// The album being edited: front cover (p9), s1 (p0 p1), s2 (p2 p3), s3 (p4 p5), empty back cover.
const current = () => editorDocument(3, 1);

/** A generated page spread holding the photos, laid with their best suggestion. */
function generatedSpread(doc: AlbumDocument, id: string, ids: string[]): AlbumSpread {
  const [best] = suggestForPhotos(doc, ids);
  const photos = new Map(doc.photos.map((photo) => [photo.photo_id, photo]));
  return {
    ...applySpreadSuggestion({ ...newBlankSpread(), id }, best, photos, 0.006),
    origin: "ai",
  };
}

/** What the generator answers: its own covers and page spreads, named as every generation names them. */
function regenerated(base: AlbumDocument, pages: string[][]): AlbumDocument {
  const photos = [...base.photos, editorPhoto("p-new", 6.5)];
  const doc = { ...base, photos, sessionId: "generated", selectedPhotoIds: [] };
  const [front] = base.spreads;
  const back = base.spreads.at(-1)!;
  return {
    ...doc,
    spacing: 0.02,
    aiBaselinePending: true,
    spreads: [
      { ...front, id: "gen-front", frames: [{ ...front.frames[0], photoId: "p8" }] },
      ...pages.map((ids, i) => generatedSpread(doc, `s${i + 1}`, ids)),
      { ...back, id: "gen-back" },
    ],
  };
}

/** The photos of each page spread (sorted: a layout may place them in any slot order). */
const pageIds = (doc: AlbumDocument) =>
  doc.spreads.filter((spread) => !spread.isCover).map((spread) => spreadPhotoIds(spread).sort());

describe("merging a regenerated album", () => {
  it("keeps the user's spread in story order and lays only the photos it does not hold", () => {
    const doc = current();
    doc.spreads[2] = { ...doc.spreads[2], locked: true };
    const answer = regenerated(doc, [["p0", "p1"], ["p2", "p4"], ["p3"], ["p5", "p6", "p-new"]]);
    const merged = mergeRegeneratedAlbum(doc, answer);

    expect(pageIds(merged.doc)).toEqual([
      ["p0", "p1"],
      ["p2", "p3"],
      ["p4"],
      ["p-new", "p5", "p6"],
    ]);
    expect(merged).toMatchObject({ kept: 1, replaced: 3, reflowed: 1 });
    const pages = merged.doc.spreads.filter((spread) => !spread.isCover);
    expect(pages[1]).toBe(doc.spreads[2]);
    for (const spread of [pages[0], pages[2], pages[3]]) {
      expect(spread).toMatchObject({ origin: "ai", locked: false, aiSig: aiSignature(spread) });
      expect(spreadProtection(spread)).toBeNull();
    }
  });

  it("gives a new spread a fresh id when a kept spread already has its id", () => {
    const doc = current();
    doc.spreads[1] = { ...doc.spreads[1], locked: true };
    // The generator calls its first spread "s1" again.
    const merged = mergeRegeneratedAlbum(
      doc,
      regenerated(doc, [
        ["p2", "p3"],
        ["p4", "p5"],
      ]),
    );
    const ids = merged.doc.spreads.map((spread) => spread.id);
    expect(new Set(ids).size).toBe(ids.length);
    expect(merged.doc.spreads.find((spread) => spread.id === "s1")).toBe(doc.spreads[1]);
  });

  it("drops a new spread whose photos all stay on kept spreads", () => {
    const doc = current();
    doc.spreads[1] = { ...doc.spreads[1], origin: "user" };
    const merged = mergeRegeneratedAlbum(
      doc,
      regenerated(doc, [
        ["p0", "p1"],
        ["p2", "p3"],
      ]),
    );
    expect(pageIds(merged.doc)).toEqual([
      ["p0", "p1"],
      ["p2", "p3"],
    ]);
    expect(merged).toMatchObject({ kept: 1, replaced: 1, reflowed: 0 });
  });

  it("takes the current session, spacing and selection, and the photos of both", () => {
    const doc = { ...current(), spacing: 0.01 };
    doc.spreads[1] = { ...doc.spreads[1], locked: true };
    const merged = mergeRegeneratedAlbum(doc, regenerated(doc, [["p2", "p3", "p-new"]])).doc;
    expect(merged).toMatchObject({
      sessionId: "session-1",
      spacing: 0.01,
      selectedPhotoIds: doc.selectedPhotoIds,
      aiBaselinePending: false,
    });
    expect(merged.photos.map((photo) => photo.photo_id)).toEqual([
      ...doc.photos.map((photo) => photo.photo_id),
      "p-new",
    ]);
  });

  const lockFront = (doc: AlbumDocument) => {
    doc.spreads[0] = { ...doc.spreads[0], locked: true };
  };
  const fillBack = (doc: AlbumDocument, photoId: string) => {
    const back = doc.spreads.length - 1;
    const frame = { ...doc.spreads[back].frames[0], photoId };
    doc.spreads[back] = { ...doc.spreads[back], frames: [frame] };
  };

  it.each([
    ["a protected front cover stays", lockFront, () => {}, "front", 1],
    ["an unprotected one gives way to the generated one", () => {}, () => {}, "gen-front", 0],
    [
      "without a generated one the current one stays, as generated",
      () => {},
      (answer: AlbumDocument) => void answer.spreads.shift(),
      "front",
      0,
    ],
  ] as const)("front cover: %s", (_name, prepare, answerChange, frontId, keptCovers) => {
    const doc = current();
    prepare(doc);
    const answer = regenerated(doc, [["p0", "p1", "p2"]]);
    answerChange(answer);
    const merged = mergeRegeneratedAlbum(doc, answer);
    const [front] = merged.doc.spreads;
    expect(front.id).toBe(frontId);
    expect(merged.kept).toBe(keptCovers);
    if (!keptCovers) expect(front).toMatchObject({ origin: "ai", aiSig: aiSignature(front) });
  });

  it.each([
    ["the current one when it holds a photo", "p7", "p6", "back"],
    ["the generated one when only it holds a photo", null, "p6", "gen-back"],
    ["the current one when neither holds a photo", null, null, "back"],
  ])("back cover: %s", (_name, currentPhoto, generatedPhoto, backId) => {
    const doc = current();
    if (currentPhoto) fillBack(doc, currentPhoto);
    const answer = regenerated(doc, [["p0", "p1"]]);
    if (generatedPhoto) fillBack(answer, generatedPhoto);
    expect(mergeRegeneratedAlbum(doc, answer).doc.spreads.at(-1)!.id).toBe(backId);
  });
});
