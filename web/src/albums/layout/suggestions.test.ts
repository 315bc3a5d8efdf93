import { afterEach, describe, expect, it } from "vitest";
import {
  pageSplits,
  setLayoutStyle,
  spreadLayoutKey,
  suggestForPhotos,
  suggestSpreadLayouts,
} from "./suggestions";
import { applySpreadSuggestion } from "./frames";
import { LAYOUT_COST_WEIGHTS } from "./scoring";
import type { LayoutPhoto } from "./photo_measures";
import type { AlbumDocument } from "../model";

const landscape = (id: string, fields: Partial<LayoutPhoto> = {}): LayoutPhoto => ({
  photo_id: id,
  aspect_ratio: 1.5,
  ...fields,
});
const byId = (photos: LayoutPhoto[]) => new Map(photos.map((photo) => [photo.photo_id, photo]));
const PAGE = 1;

afterEach(() => setLayoutStyle(null));

describe("splits over the two pages", () => {
  it("try every left page up to six photos, in bit-mask order", () => {
    expect(pageSplits(3)).toEqual([[0], [1], [0, 1], [2], [0, 2], [1, 2]]);
    expect(pageSplits(6)).toHaveLength(62);
  });

  it.each([
    [7, [1, 2, 3, 4, 5, 6]],
    [10, [4, 5, 6]],
    [12, [6]],
  ])("keep %i photos in order, at most six a page", (count, leftCounts) => {
    const splits = pageSplits(count);
    expect(splits.map((split) => split.length)).toEqual(leftCounts);
    for (const split of splits) expect(split).toEqual([...Array(split.length).keys()]);
  });
});

describe("two-page suggestions", () => {
  it("have nothing to say without photos", () => {
    expect(suggestSpreadLayouts([], new Map(), PAGE)).toEqual([]);
  });

  it("open with the panorama for a photo of the spread's shape", () => {
    const wide = landscape("wide", { aspect_ratio: 2 });
    const [first, second, third] = suggestSpreadLayouts(["wide"], byId([wide]), PAGE);
    expect(first).toMatchObject({
      key: "panorama_spread|panorama_spread|wide|wide",
      score: 0,
    });
    // The right-page twin follows its left-page option, 0.01 behind.
    expect(third.score - second.score).toBeCloseTo(0.01, 10);
    expect(second).toMatchObject({ rightLayout: "single_matted", left: ["wide"], right: [] });
    expect(third).toMatchObject({ leftLayout: "single_matted", rightLayout: second.leftLayout });
  });

  it("put a portrait on one page before spreading it over two", () => {
    const tall = landscape("tall", { aspect_ratio: 2 / 3 });
    const suggestions = suggestSpreadLayouts(["tall"], byId([tall]), PAGE);
    expect(suggestions[0].leftLayout).not.toBe("panorama_spread");
    expect(suggestions).toHaveLength(5);
  });

  it("warn of a face on the spine of a panorama", () => {
    const couple = landscape("couple", {
      aspect_ratio: 2,
      face_boxes: [{ x: 0.48, y: 0.3, w: 0.05, h: 0.1 }],
    });
    const panorama = suggestSpreadLayouts(["couple"], byId([couple]), PAGE).find(
      (entry) => entry.leftLayout === "panorama_spread",
    );
    expect(panorama?.warnings).toEqual(["face_in_gutter"]);
    expect(panorama?.score).toBeCloseTo(LAYOUT_COST_WEIGHTS.faceGutter, 10);
  });

  it("never move a photo across pages when there are more than six", () => {
    const ids = Array.from({ length: 9 }, (_, i) => `p${i}`);
    const photos = ids.map((id) => landscape(id));
    const suggestions = suggestSpreadLayouts(ids, byId(photos), PAGE, { limit: 100 });
    expect(suggestions.length).toBeGreaterThan(0);
    for (const entry of suggestions) {
      expect(new Set(entry.left)).toEqual(new Set(ids.slice(0, entry.left.length)));
    }
  });

  it("list each layout once, cheapest first, up to the limit", () => {
    const ids = ["a", "b", "c", "d"];
    const photos = ids.map((id) => landscape(id));
    const all = suggestSpreadLayouts(ids, byId(photos), PAGE, { limit: 1000 });
    expect(new Set(all.map((entry) => entry.key)).size).toBe(all.length);
    for (let i = 1; i < all.length; i++)
      expect(all[i].score).toBeGreaterThanOrEqual(all[i - 1].score);
    expect(suggestSpreadLayouts(ids, byId(photos), PAGE)).toHaveLength(12);
    expect(suggestSpreadLayouts(ids, byId(photos), PAGE, { limit: 3 })).toEqual(all.slice(0, 3));
  });

  it("price a page that mixes moments", () => {
    const photos = [
      landscape("a", { scene: "Vows" }),
      landscape("b", { scene: "Vows" }),
      landscape("c", { scene: "Party" }),
      landscape("d", { scene: "Party" }),
    ];
    const [best] = suggestSpreadLayouts(["a", "b", "c", "d"], byId(photos), PAGE);
    expect(best.left).toEqual(["a", "b"]);
    expect(best.reasons).toContain("scenes_kept");
  });

  it("take an id without a record as a plain photo", () => {
    const [best] = suggestSpreadLayouts(["ghost", "b"], byId([landscape("b")]), PAGE);
    expect([...best.left, ...best.right].sort()).toEqual(["b", "ghost"]);
  });

  it("let the options' weights override the style's", () => {
    const photos = ["a", "b", "c"].map((id) => landscape(id));
    const style = { weights: { onePage: 5 }, templateAffinity: { collage_2_horizontal: 100 } };
    const [liked] = suggestSpreadLayouts(["a", "b", "c"], byId(photos), PAGE, { style });
    expect([liked.leftLayout, liked.rightLayout]).toContain("collage_2_horizontal");
    const [plain] = suggestSpreadLayouts(["a", "b", "c"], byId(photos), PAGE, {
      style,
      weights: { affinity: 0 },
    });
    expect([plain.leftLayout, plain.rightLayout]).not.toContain("collage_2_horizontal");
  });
});

const doc = (photos: LayoutPhoto[]): AlbumDocument =>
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
    spreads: [],
    photos,
    unusedPhotoIds: [],
    selectedPhotoIds: [],
    style: "classic",
  }) as unknown as AlbumDocument;

describe("suggestions for a document", () => {
  const photos = Array.from({ length: 15 }, (_, i) =>
    landscape(`p${i}`, {
      captured_at: new Date(Date.UTC(2026, 4, 1, 12, 0, 60 - i)).toISOString(),
    }),
  );

  it("take the twelve earliest photos in story order", () => {
    const ids = photos.map((photo) => photo.photo_id);
    const [best] = suggestForPhotos(doc(photos), ids);
    const placed = [...best.left, ...best.right];
    expect(new Set(placed)).toEqual(new Set(ids.slice(3).reverse()));
    expect(best.left).toEqual(expect.arrayContaining(["p14", "p13", "p12"]));
  });

  it("answer the same question from memory, and afresh when the style changes", () => {
    const album = doc(photos);
    const first = suggestForPhotos(album, ["p1", "p2", "p3"]);
    expect(suggestForPhotos(album, ["p3", "p2", "p1"])).toBe(first);
    setLayoutStyle({ templateAffinity: { collage_2_horizontal: 100 } });
    const restyled = suggestForPhotos(album, ["p1", "p2", "p3"]);
    expect(restyled).not.toBe(first);
    expect([restyled[0].leftLayout, restyled[0].rightLayout]).toContain("collage_2_horizontal");
  });

  it("recognise a spread laid from a suggestion by its key", () => {
    const album = doc(photos);
    for (const entry of suggestForPhotos(album, ["p1", "p2", "p3"])) {
      const spread = applySpreadSuggestion(
        { id: "s1", layout: "custom", frames: [] },
        entry,
        new Map(photos.map((photo) => [photo.photo_id, photo])),
        0.006,
      );
      expect(spreadLayoutKey(spread)).toBe(entry.key);
    }
  });
});
