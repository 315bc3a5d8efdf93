import { defaultCrop } from "./crop";
import { frameLayers, syncFrameLayers, withFrameLayers } from "./layers";
import { pagesNeededForPhotos, photoCapacityForPages } from "./limits";
import {
  dedupeFrameIds,
  layoutPageFrames,
  matchFramesToSlots,
  migrateSpreadToPagePair,
} from "./page_layout";
import { legacyFrameBounds } from "./slots";
import {
  bookGap,
  bookSpacingIn,
  isFullSpreadImage,
  newFrame,
  resolveFocusSpreadId,
  spacingForInches,
  spreadLayoutLabel,
  spreadPageLabels,
} from "./spreads";
import type { AlbumSpread, SpreadFrame } from "./types";

const page = (fields: Partial<AlbumSpread> = {}): AlbumSpread => ({
  id: "s",
  layout: "custom",
  frames: [],
  ...fields,
});

describe("page labels", () => {
  it.each([
    ["index 3 without page numbers", page(), 3, "Pages 6–7"],
    ["index 0 without page numbers", page(), 0, "Pages 2–3"],
    ["stored page numbers", page({ pageNumbers: [10, 11] }), 0, "Pages 10–11"],
    ["a back cover", page({ isCover: true, pageRole: "back-cover" }), 5, "Back cover"],
  ])("%s", (_label, spread, index, range) => {
    expect(spreadPageLabels(spread, index).range).toBe(range);
  });

  it("names the templates of both pages", () => {
    expect(spreadLayoutLabel(page({ leftLayout: "collage_3_row" }))).toBe(
      "collage 3 row · single full bleed",
    );
    expect(spreadLayoutLabel(page({ layout: "4_photo" }))).toBe("4 photo");
  });
});

describe("layers", () => {
  const frame = newFrame("p1", "hero", { crop: { ...defaultCrop(), panX: 0.3 } });

  it("gives a frame without layers one base layer mirroring it", () => {
    expect(frameLayers(frame)).toEqual([
      expect.objectContaining({
        photoId: "p1",
        crop: frame.crop,
        blendMode: "normal",
        opacity: 1,
        visible: true,
      }),
    ]);
    expect(syncFrameLayers(frame).layers).toHaveLength(1);
  });

  it("mirrors the first layer on the frame", () => {
    const [base] = frameLayers(frame);
    const layered = withFrameLayers(frame, [{ ...base, photoId: "p2" }, base]);
    expect(layered.photoId).toBe("p2");
    expect(syncFrameLayers(layered)).toBe(layered);
    expect(withFrameLayers(frame, []).photoId).toBeNull();
  });
});

describe("laying a page into a template", () => {
  const framesOf = (...entries: [string | null, string | undefined][]): SpreadFrame[] =>
    entries.map(([photoId, slot]) => newFrame(photoId, "standard", { slot, pageSide: "left" }));

  it("keeps photo frames on their named slots and fills the rest in order", () => {
    const frames = framesOf(["a", "bottom"], [null, "top"], ["b", undefined]);
    expect(
      matchFramesToSlots(frames, "left", "collage_2_vertical").map((frame) => frame?.photoId),
    ).toEqual(["b", "a"]);
  });

  it("gives a frame that changed slot the new slot's role and a fresh crop, keeping its id", () => {
    const [moved] = framesOf(["a", "left"]);
    moved.crop = { ...defaultCrop(), zoom: 3 };
    const [frame, empty] = layoutPageFrames(
      page({ frames: [moved] }),
      "left",
      "magazine_feature",
      undefined,
      0,
    );
    expect(frame).toMatchObject({ id: moved.id, slot: "hero", role: "hero", crop: { zoom: 1 } });
    expect(frame.bounds).toEqual({ x: 0, y: 0, w: 0.35, h: 1 });
    expect(empty).toMatchObject({ photoId: null, slot: "sidebar", role: "standard" });
  });

  it("centres known photos unless their crop was set by hand on the same slot", () => {
    const photo = { photo_id: "a", aspect_ratio: 1.5 } as never;
    const [hand] = framesOf(["a", "main"]);
    hand.crop = { ...defaultCrop(), panX: 0.1, cropManuallyAdjusted: true };
    const kept = layoutPageFrames(
      page({ frames: [hand] }),
      "left",
      "single_full_bleed",
      new Map([["a", photo]]),
    );
    expect(kept[0].crop.panX).toBe(0.1);
    const auto = layoutPageFrames(
      page({ frames: [{ ...hand, crop: { ...hand.crop, cropManuallyAdjusted: false } }] }),
      "left",
      "single_full_bleed",
      new Map([["a", photo]]),
    );
    expect(auto[0].crop.panX).toBe(0.5);
  });
});

describe("moving older spreads onto page templates", () => {
  it("puts a legacy 4_photo spread's columns on the top and bottom of each page", () => {
    const frames = ["a", "b", "c", "d"].map((id, i) =>
      newFrame(id, "standard", { bounds: legacyFrameBounds("4_photo", i) }),
    );
    const migrated = migrateSpreadToPagePair(page({ layout: "4_photo", frames }));
    expect(migrated).toMatchObject({
      layout: "custom",
      leftLayout: "collage_2_vertical",
      rightLayout: "collage_2_vertical",
    });
    expect(migrated.frames.map((frame) => [frame.pageSide, frame.slot, frame.photoId])).toEqual([
      ["left", "top", "a"],
      ["left", "bottom", "c"],
      ["right", "top", "b"],
      ["right", "bottom", "d"],
    ]);
  });

  it("leaves a settled page pair as it is and splits a split panorama", () => {
    const settled = page({
      leftLayout: "single_full_bleed",
      rightLayout: "single_full_bleed",
      frames: [
        newFrame("a", "hero", { pageSide: "left", slot: "main" }),
        newFrame("b", "hero", { pageSide: "right", slot: "main" }),
      ],
    });
    expect(migrateSpreadToPagePair(settled)).toBe(settled);
    const split = migrateSpreadToPagePair({
      ...settled,
      leftLayout: "panorama_spread",
      rightLayout: "panorama_spread",
    });
    expect([split.leftLayout, split.rightLayout]).toEqual([
      "single_full_bleed",
      "single_full_bleed",
    ]);
    expect(split.frames.map((frame) => frame.photoId)).toEqual(["a", "b"]);
  });

  it("gives a page more photos than its template holds a grid with room", () => {
    const frames = Array.from({ length: 7 }, (_, i) =>
      newFrame(`p${i}`, "standard", { bounds: { x: 0.01 + i * 0.06, y: 0, w: 0.05, h: 0.2 } }),
    );
    const migrated = migrateSpreadToPagePair(page({ frames }));
    expect(migrated.leftLayout).toBe("rows_3_4");
    expect(migrated.frames.filter((frame) => frame.photoId)).toHaveLength(7);
  });

  it("gives duplicate and missing frame ids new ones, and keeps a spread without duplicates", () => {
    const frame = newFrame("a");
    const spread = page({ frames: [frame, { ...frame }, { ...frame, id: "" }] });
    const ids = dedupeFrameIds(spread).frames.map((entry) => entry.id);
    expect(new Set(ids).size).toBe(3);
    expect(ids[0]).toBe(frame.id);
    const unique = page({ frames: [frame] });
    expect(dedupeFrameIds(unique)).toBe(unique);
  });
});

describe("spreads and gaps", () => {
  it.each([
    ["a plain spacing", { spacing: 0.01 }, 0.01],
    ["no spacing", {}, 0.006],
    [
      "inches on a 10 × 8 album",
      { spacingIn: 0.2, albumSize: { width_in: 10, height_in: 8 } },
      { x: 0.02, y: 0.025, spine: 0 },
    ],
    [
      "a spine gap",
      { spineGapIn: 1, spacing: 0.01, albumSize: { width_in: 10, height_in: 8 } },
      { x: 0.01, y: 0.01, spine: 0.05 },
    ],
  ])("bookGap with %s", (_label, album, expected) => {
    expect(bookGap(album)).toEqual(expected);
  });

  it("measures spacing in inches against the album height", () => {
    expect(bookSpacingIn({ spacing: 0.01, albumSize: { width_in: 10, height_in: 8 } })).toBeCloseTo(
      0.08,
      9,
    );
    expect(spacingForInches(0.2, { albumSize: { width_in: 10, height_in: 8 } })).toBeCloseTo(
      0.025,
      9,
    );
  });

  it("counts one wide frame as a full-spread image", () => {
    expect(
      isFullSpreadImage(
        page({ frames: [newFrame("a", "hero", { bounds: { x: 0, y: 0, w: 0.9, h: 1 } })] }),
      ),
    ).toBe(true);
    expect(
      isFullSpreadImage(
        page({ frames: [newFrame("a", "hero", { bounds: { x: 0, y: 0, w: 0.5, h: 1 } })] }),
      ),
    ).toBe(false);
  });

  it.each([
    ["cover without a cover spread", [page({ id: "a" })], "cover", null],
    ["cover", [page({ id: "a" }), page({ id: "f", isCover: true })], "cover", "f"],
    [
      "a back cover only",
      [page({ id: "b", isCover: true, pageRole: "back-cover" })],
      "cover",
      null,
    ],
    ["an existing spread", [page({ id: "a" })], "a", "a"],
    ["a missing spread", [page({ id: "a" })], "z", null],
    ["no key", [page({ id: "a" })], undefined, null],
  ])("resolveFocusSpreadId for %s", (_label, spreads, spreadKey, expected) => {
    expect(resolveFocusSpreadId(spreads, { spreadKey })).toBe(expected);
  });
});

describe("album limits", () => {
  it.each([
    [photoCapacityForPages(1), 21],
    [photoCapacityForPages(6), 41],
    [photoCapacityForPages(8), 61],
    [pagesNeededForPhotos(22), 5],
    [pagesNeededForPhotos(0), 2],
    [pagesNeededForPhotos(5000), 200],
  ])("%i is %i", (actual, expected) => {
    expect(actual).toBe(expected);
  });
});
