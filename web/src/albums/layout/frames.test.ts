import { describe, expect, it } from "vitest";
import {
  breakSpreadAt,
  fillPageWithBestTemplate,
  framesForPageTemplate,
  newBlankSpread,
} from "./frames";
import {
  aiSignature,
  countProtectedSpreads,
  spreadProtection,
  stampAiBaseline,
} from "./protection";
import { defaultCrop, type AlbumDocument, type AlbumSpread, type SpreadFrame } from "../model";
import type { LayoutPhoto } from "./photo_measures";

const photos: LayoutPhoto[] = Array.from({ length: 12 }, (_, i) => ({
  photo_id: `p${i}`,
  aspect_ratio: 1.5,
  sequence: i,
}));
const photosById = new Map(photos.map((photo) => [photo.photo_id, photo]));

const frame = (photoId: string | null, pageSide: "left" | "right", x = 0): SpreadFrame => ({
  id: `f-${photoId}-${pageSide}`,
  photoId,
  crop: defaultCrop(),
  role: "standard",
  slot: "main",
  pageSide,
  bounds: { x, y: 0, w: 0.5, h: 1 },
});

const pageSpread = (id: string, ids: string[], fields: Partial<AlbumSpread> = {}): AlbumSpread => ({
  id,
  layout: "custom",
  leftLayout: "single_full_bleed",
  rightLayout: "single_full_bleed",
  backgroundColor: "#112233",
  frames: ids.map((photoId, i) => frame(photoId, i % 2 ? "right" : "left", i % 2 ? 0.5 : 0)),
  ...fields,
});

const doc = (spreads: AlbumSpread[], fields: Partial<AlbumDocument> = {}): AlbumDocument =>
  ({
    sessionId: "s",
    bookingId: "b",
    albumId: "a",
    clientName: "",
    title: "",
    coverPhotoId: "",
    albumSize: { preset: "10x10", width_in: 10, height_in: 10, orientation: "square" },
    options: {},
    pageBudget: {},
    spreads,
    photos,
    unusedPhotoIds: [],
    selectedPhotoIds: [],
    style: "classic",
    ...fields,
  }) as unknown as AlbumDocument;

describe("frames for a template", () => {
  it("make one frame per slot, empty where photos run out, fitted for the matted page", () => {
    const frames = framesForPageTemplate("right", "collage_3_row", ["p1", "p2"], photosById, 0);
    expect(frames.map((f) => [f.photoId, f.slot, f.pageSide])).toEqual([
      ["p1", "left", "right"],
      ["p2", "center", "right"],
      [null, "right", "right"],
    ]);
    expect(frames.every((f) => f.bounds!.x >= 0.5)).toBe(true);
    expect(new Set(frames.map((f) => f.id)).size).toBe(3);
    const [matted] = framesForPageTemplate("left", "single_matted", ["p1"], photosById, 0);
    expect(matted.crop.fit).toBe("fit");
  });
});

describe("filling one page", () => {
  const spread = pageSpread("s1", ["p0", "p1"]);

  it("keeps the other page and lays this one with its best template", () => {
    const filled = fillPageWithBestTemplate(spread, "left", ["p2", "p3", "p2"], photosById, 1, 0);
    expect(filled.layout).toBe("custom");
    expect(filled.rightLayout).toBe("single_full_bleed");
    expect(filled.frames[0]).toBe(spread.frames[1]);
    expect(
      filled.frames
        .slice(1)
        .map((f) => f.photoId)
        .sort(),
    ).toEqual(["p2", "p3"]);
    expect(filled.leftLayout).not.toBe("single_full_bleed");
  });

  it("holds at most ten photos on a page", () => {
    const ids = photos.map((photo) => photo.photo_id);
    const filled = fillPageWithBestTemplate(spread, "right", ids, photosById, 1, 0);
    const right = filled.frames.filter((f) => f.pageSide === "right");
    expect(right).toHaveLength(10);
    expect(right.map((f) => f.photoId).sort()).toEqual(ids.slice(0, 10).sort());
  });
});

it("a blank spread is the user's own, white and empty", () => {
  expect(newBlankSpread()).toMatchObject({
    layout: "custom",
    origin: "user",
    backgroundColor: "#FFFFFF",
    frames: [],
  });
});

describe("breaking a spread", () => {
  const cover = pageSpread("cover", ["p9"], { isCover: true });
  const locked = pageSpread("locked", ["p5", "p6"], { locked: true });
  const four = pageSpread("four", ["p0", "p1", "p2", "p3"]);
  const album = doc([cover, four, locked]);

  it.each([
    ["an unknown spread", "nope", 1],
    ["a cover", "cover", 1],
    ["a locked spread", "locked", 1],
    ["before its first photo", "four", 0],
    ["after its last photo", "four", 4],
    ["between photos", "four", 1.5],
  ])("refuses %s", (_name, id, index) => {
    expect(breakSpreadAt(album, id, index, "new")).toBeNull();
  });

  it("keeps the first photos and puts the rest on a new spread right after", () => {
    const result = breakSpreadAt(album, "four", 3, "new")!;
    expect(result.newSpreadId).toBe("new");
    expect(result.doc.spreads.map((s) => s.id)).toEqual(["cover", "four", "new", "locked"]);
    const [, kept, added] = result.doc.spreads;
    expect(
      kept.frames
        .map((f) => f.photoId)
        .filter(Boolean)
        .sort(),
    ).toEqual(["p0", "p1", "p2"]);
    expect(added.frames.map((f) => f.photoId).filter(Boolean)).toEqual(["p3", "p3"]);
    expect(added).toMatchObject({ origin: "user", backgroundColor: "#112233" });
  });
});

describe("protection", () => {
  const generated = pageSpread("g", ["p0", "p1"]);
  const stamped = { ...generated, origin: "ai" as const, aiSig: aiSignature(generated) };
  const moved = (dx: number) => ({
    ...stamped,
    frames: [{ ...stamped.frames[0], bounds: { x: dx, y: 0, w: 0.5, h: 1 } }, stamped.frames[1]],
  });

  it.each([
    ["a spread without a stored signature", generated, null],
    ["a generated spread as laid", stamped, null],
    ["a frame moved by a hair", moved(0.004), null],
    ["a frame moved", moved(0.02), "edited"],
    ["a spread the user built", { ...moved(0.02), origin: "user" as const }, "created"],
    ["a locked spread", { ...moved(0.02), origin: "user" as const, locked: true }, "locked"],
  ])("%s", (_name, spread, expected) => {
    expect(spreadProtection(spread)).toBe(expected);
  });

  it("signs the layout, background and frames", () => {
    expect(aiSignature(pageSpread("x", ["p0"]))).toBe(
      "single_full_bleed|single_full_bleed##112233#left:main:p0:0.00:0.00:0.50:1.00",
    );
    expect(aiSignature({ ...pageSpread("c", []), isCover: true, backgroundColor: undefined })).toBe(
      "cover##",
    );
  });

  it("stamps a fresh document once, leaving the user's spreads alone", () => {
    const userSpread = pageSpread("u", ["p2"], { origin: "user" });
    const fresh = doc([generated, userSpread], { aiBaselinePending: true });
    const result = stampAiBaseline(fresh);
    expect(result.aiBaselinePending).toBe(false);
    expect(result.spreads[0]).toMatchObject({ origin: "ai", aiSig: aiSignature(generated) });
    expect(result.spreads[1]).toBe(userSpread);
    expect(stampAiBaseline(doc([generated]))).toEqual(doc([generated]));
    expect(countProtectedSpreads(result)).toEqual({ locked: 0, edited: 0, created: 1 });
  });
});
