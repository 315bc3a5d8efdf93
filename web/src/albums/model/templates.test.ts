import {
  coverSizeWithWrapIn,
  coverSpreadSizeIn,
  newCoverSpread,
  normalizeCoverOrder,
  spineWidthIn,
} from "./covers";
import { autoCropRect, cropFromRect, cropVisibleRect, defaultCrop } from "./crop";
import { legacyFrameBounds, slotBounds, spreadSlotBounds } from "./slots";
import {
  findLayoutTemplate,
  gridTemplateDef,
  LAYOUT_TEMPLATES,
  legacyLayoutCapacity,
  legacyLayoutForCount,
  parseSpanningTemplateId,
  slotFrameRole,
  templateSlots,
} from "./templates";
import type { AlbumSpread, GapValue, Rect } from "./types";

const close = (rect: Rect) => ({
  x: expect.closeTo(rect.x, 9),
  y: expect.closeTo(rect.y, 9),
  w: expect.closeTo(rect.w, 9),
  h: expect.closeTo(rect.h, 9),
});
const r = (x: number, y: number, w: number, h: number): Rect => ({ x, y, w, h });

describe("slot rectangles", () => {
  it.each<[string, string, GapValue | undefined, Rect]>([
    ["collage_2_horizontal", "right", undefined, r(0.503, 0, 0.497, 1)],
    ["collage_4_grid", "top_right", { x: 0.02, y: 0.01 }, r(0.51, 0, 0.49, 0.495)],
    ["rows_2_3_2", "c3", 0, r(0, 1 / 3, 1 / 3, 1 / 3)],
    ["rows_2_3_2", "c4", 0, r(1 / 3, 1 / 3, 1 / 3, 1 / 3)],
    ["rows_2_3_2", "c8", 0, r(0, 0, 1, 1)],
    ["cols_3_3", "c4", 0, r(0.5, 0, 0.5, 1 / 3)],
    ["span_2_2_left", "hero", 0, r(0.4, 0, 0.96, 1)],
    ["single_matted", "main", undefined, r(0.08, 0.08, 0.84, 0.84)],
    ["no_such_template", "main", undefined, r(0, 0, 1, 1)],
    ["collage_3_row", "no_such_slot", undefined, r(0, 0, 1, 1)],
    ["magazine_feature", "sidebar", 0, r(0.7, 0, 0.3, 1)],
    ["mosaic_6", "med_2", 0, r(0.58, 0.31, 0.42, 0.31)],
    ["landscape_stack_portrait", "stack_bottom", 0, r(0, 2 / 3, 0.28, 1 / 3)],
  ])("%s slot %s with gap %j", (template, slot, gap, expected) => {
    expect(slotBounds(template, slot, gap)).toEqual(close(expected));
  });

  it("lays the spanning side grids in two columns past three photos", () => {
    // span_3_6 right: region from 0.56 to 1 of the spread, 2 columns × 3 rows.
    expect(slotBounds("span_3_6_right", "r6", 0)).toEqual(
      close(r((0.78 - 0.5) * 2, 2 / 3, 0.44, 1 / 3)),
    );
    expect(slotBounds("span_3_6_left", "l3", 0)).toEqual(close(r(0, 2 / 3, 0.38, 1 / 3)));
  });

  it.each<[string, "left" | "right", Rect]>([
    ["single_full_bleed", "left", r(0, 0, 0.475, 1)],
    ["single_full_bleed", "right", r(0.525, 0, 0.475, 1)],
    ["span_2_2_left", "left", r(0.2, 0, 0.48, 1)],
    ["panorama_spread", "right", r(0, 0, 1, 1)],
  ])(
    "squeezes %s on the %s page away from a spine gap unless it spans",
    (template, side, expected) => {
      const slot = template.startsWith("span") ? "hero" : "main";
      expect(spreadSlotBounds(side, template, slot, { x: 0, y: 0, spine: 0.05 })).toEqual(
        close(expected),
      );
    },
  );

  it.each([
    ["4_photo", 3, r(0.503, 0.503, 0.497, 0.497)],
    ["3_photo", 2, r((2 * (1 - 0.012)) / 3 + 0.012, 0, (1 - 0.012) / 3, 1)],
    ["vertical_collage", 1, r(0, 0.503, 1, 0.497)],
    ["full_bleed", 0, r(0, 0, 1, 1)],
  ])("legacy layout %s frame %i", (layout, index, expected) => {
    expect(legacyFrameBounds(layout, index)).toEqual(close(expected));
  });
});

describe("template catalogue", () => {
  it("names spanning slots with the hero on the page holding its midpoint", () => {
    expect(findLayoutTemplate("span_3_6_left")).toMatchObject({
      slots: ["hero", "l1", "l2", "l3"],
      capacity: 4,
    });
    expect(templateSlots("span_3_6_right")).toEqual(["r1", "r2", "r3", "r4", "r5", "r6"]);
    expect(templateSlots("span_6_3_right")[0]).toBe("hero");
  });

  it("accepts only spanning ids of the table", () => {
    expect(parseSpanningTemplateId("span_9_9_left")).toBeNull();
    expect(parseSpanningTemplateId("span_3_6_middle")).toBeNull();
    expect(parseSpanningTemplateId("span_3_6_left")).not.toBeNull();
  });

  it("labels grids by their lines", () => {
    expect(gridTemplateDef("rows_3_3")).toMatchObject({ label: "6 rows 3/3", capacity: 6 });
    expect(gridTemplateDef("cols_2_3_2")).toMatchObject({
      label: "7 columns 2/3/2",
      best_for: "Wide cells — landscapes and groups",
    });
  });

  it("holds covers, fixed pages, grids and spanning pages in order", () => {
    expect(LAYOUT_TEMPLATES.map((entry) => entry.id).slice(0, 3)).toEqual([
      "cover_full_bleed",
      "cover_matted",
      "single_full_bleed",
    ]);
    expect(LAYOUT_TEMPLATES).toHaveLength(2 + 18 + 18 + 14);
    expect(new Set(LAYOUT_TEMPLATES.map((entry) => entry.id)).size).toBe(LAYOUT_TEMPLATES.length);
  });

  it.each([
    ["unknown template slots", templateSlots("nope"), ["main"]],
    ["role of anchor", slotFrameRole("anchor"), "hero"],
    ["role of strip_1", slotFrameRole("strip_1"), "standard"],
    ["capacity of custom", legacyLayoutCapacity("custom"), 0],
    ["capacity of an unknown layout", legacyLayoutCapacity("odd"), 1],
    ["two photos preferring spreads", legacyLayoutForCount(2, true), "2_photo"],
    ["two photos on pages", legacyLayoutForCount(2, false), "1_photo"],
    ["five photos", legacyLayoutForCount(5, true), "4_photo"],
    ["no photo", legacyLayoutForCount(0, true), "full_bleed"],
  ])("%s", (_label, actual, expected) => {
    expect(actual).toEqual(expected);
  });
});

describe("crop windows", () => {
  it("keeps a zoomed square inside the photo", () => {
    expect(cropVisibleRect({ ...defaultCrop(), zoom: 2, panX: 0.9, panY: 0.5 })).toEqual(
      r(0.5, 0.25, 0.5, 0.5),
    );
  });

  it("ignores the automatic window once the crop was adjusted by hand", () => {
    const crop = { ...defaultCrop(), cropScaleX: 0.5, cropScaleY: 0.4, cropManuallyAdjusted: true };
    expect(autoCropRect(crop)).toBeNull();
    expect(autoCropRect({ ...crop, cropManuallyAdjusted: false })).toEqual(
      close(r(0.25, 0.3, 0.5, 0.4)),
    );
  });

  it("reads back the rectangle it was made from", () => {
    expect(cropVisibleRect(cropFromRect(r(0.1, 0.2, 0.5, 0.6), "fill"))).toEqual(
      close(r(0.1, 0.2, 0.5, 0.6)),
    );
  });
});

describe("covers", () => {
  const page = (id: string): AlbumSpread => ({ id, layout: "custom", frames: [] });
  const front: AlbumSpread = { id: "front", isCover: true, layout: "custom", frames: [] };
  const back: AlbumSpread = {
    id: "back",
    isCover: true,
    pageRole: "back-cover",
    layout: "custom",
    frames: [],
  };

  it("puts the front cover first and adds a back cover", () => {
    const ordered = normalizeCoverOrder([page("a"), front, page("b")]);
    expect(ordered.slice(0, 3).map((spread) => spread.id)).toEqual(["front", "a", "b"]);
    expect(ordered[3]).toMatchObject({
      isCover: true,
      pageRole: "back-cover",
      backgroundColor: "#E8E2D9",
    });
  });

  it("returns the same list when it is in order", () => {
    const spreads = [front, page("a"), back];
    expect(normalizeCoverOrder(spreads)).toBe(spreads);
  });

  it("drops further covers and leaves a list without front cover alone", () => {
    const extra = { ...back, id: "back-2" };
    expect(normalizeCoverOrder([front, back, extra]).map((spread) => spread.id)).toEqual([
      "front",
      "back",
    ]);
    const noFront = [page("a"), back];
    expect(normalizeCoverOrder(noFront)).toBe(noFront);
  });

  it.each([
    [{ spineWidthIn: 7 }, 4],
    [{ spineWidthIn: -1 }, 0],
    [{}, 0.5],
    [{ spineWidthIn: Number.NaN }, 0.5],
  ])("spine width of %j is %s", (document, expected) => {
    expect(spineWidthIn(document)).toBe(expected);
  });

  it("sizes the cover spread and the wrap", () => {
    expect(
      coverSpreadSizeIn({ albumSize: { width_in: 10, height_in: 8 }, spineWidthIn: 0.5 }),
    ).toEqual({
      width: 20.5,
      height: 8,
    });
    expect(coverSizeWithWrapIn(12, 12, 0.125)).toEqual({ width: 12.125, height: 12.25 });
    expect(coverSpreadSizeIn({})).toEqual({ width: 0.5, height: 0 });
  });

  it("makes a new front cover with one empty full-page frame", () => {
    expect(newCoverSpread("front-cover")).toMatchObject({
      id: expect.stringMatching(/^spread-.{8}$/),
      title: "Cover",
      coverLayout: "cover_full_bleed",
      backgroundColor: "#FFFFFF",
      frames: [
        {
          id: expect.stringMatching(/^frame-.{8}$/),
          photoId: null,
          slot: "main",
          bounds: r(0, 0, 1, 1),
        },
      ],
    });
  });
});
