import { describe, expect, it } from "vitest";
import type { LayoutSuggestion } from "../../layout";
import {
  drawnGap,
  suggestionDrawing,
  suggestionNotes,
  suggestionTitle,
  warningTitle,
} from "./suggestion_cards";

const suggestion = (parts: Partial<LayoutSuggestion>): LayoutSuggestion => ({
  key: "k",
  leftLayout: "single_full_bleed",
  rightLayout: "collage_2_vertical",
  left: ["a"],
  right: ["b", "c"],
  score: 0,
  reasons: [],
  warnings: [],
  ...parts,
});

describe("gaps in a suggestion drawing", () => {
  it.each([
    [0, 0.02],
    [0.006, 0.02],
    [0.05, 0.05],
  ])("a gap of %s is drawn as %s", (gap, drawn) => {
    expect(drawnGap(gap)).toBe(drawn);
  });

  it("widens both directions of a gap in inches and keeps the spine", () => {
    expect(drawnGap({ x: 0.01, y: 0.03, spine: 0.004 })).toEqual({
      x: 0.02,
      y: 0.03,
      spine: 0.004,
    });
  });
});

describe("a suggestion drawing", () => {
  it("draws every slot of both pages with its photo, the gap widened", () => {
    const drawing = suggestionDrawing(suggestion({}), 0);
    expect(drawing.panorama).toBe(false);
    expect(drawing.slots.map((slot) => [slot.key, slot.photoId])).toEqual([
      ["left-main", "a"],
      ["right-top", "b"],
      ["right-bottom", "c"],
    ]);
    const [, top, bottom] = drawing.slots.map((slot) => slot.rect);
    // Right page, two rows: the space between them is the drawn gap, not the album's 0.
    expect(bottom.y - (top.y + top.h)).toBeCloseTo(0.02, 6);
    expect(top.x).toBeGreaterThanOrEqual(0.5);
  });

  it("draws a panorama once, across both pages", () => {
    const drawing = suggestionDrawing(
      suggestion({
        leftLayout: "panorama_spread",
        rightLayout: "panorama_spread",
        left: ["p"],
        right: ["p"],
      }),
      0.006,
    );
    expect(drawing).toEqual({
      panorama: true,
      slots: [{ key: "panorama", rect: { x: 0, y: 0, w: 1, h: 1 }, photoId: "p" }],
    });
  });

  it("leaves a slot without a photo empty", () => {
    const drawing = suggestionDrawing(suggestion({ right: ["b"] }), 0.006);
    expect(drawing.slots.map((slot) => slot.photoId)).toEqual(["a", "b", null]);
  });
});

describe("suggestion titles", () => {
  it("name both page templates", () => {
    expect(suggestionTitle(suggestion({}))).toBe("Single full bleed · 2 vertical");
  });

  it("join the warnings' labels", () => {
    expect(warningTitle(suggestion({ warnings: ["face_cropped", "face_in_gutter"] }))).toBe(
      "Crops into a face · A face sits on the spine",
    );
  });
});

describe("the notes under the suggestions", () => {
  const best = suggestion({
    key: "best",
    reasons: ["hero_full_page", "faces_clear", "details_paired", "minimal_crop"],
  });
  const worn = suggestion({ key: "worn", reasons: ["scenes_kept"], warnings: ["face_cropped"] });
  it.each([
    [
      "the spread's own layout's",
      "worn",
      { reasons: ["Each page keeps one moment"], warnings: ["Crops into a face"] },
    ],
    [
      "the best one's, three reasons at most, when the spread wears none of them",
      "hand-made",
      {
        reasons: [
          "Hero gets a full page",
          "Every face stays in frame",
          "Details paired with a portrait",
        ],
        warnings: [],
      },
    ],
  ])("are %s", (_name, key, notes) => {
    expect(suggestionNotes([best, worn], key)).toEqual(notes);
  });

  it("are empty without suggestions", () => {
    expect(suggestionNotes([], "any")).toEqual({ reasons: [], warnings: [] });
  });
});
