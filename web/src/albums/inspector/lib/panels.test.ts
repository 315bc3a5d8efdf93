import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import { defaultCrop, type AlbumSpread, type FrameLayer } from "../../model";
import { layerRows, photoTabState, shownFrame, shownTab } from "./panels";

const doc = editorDocument(2, 2);
const [front, twoByTwo] = doc.spreads;
const back = doc.spreads[doc.spreads.length - 1];
const empty: AlbumSpread = { id: "bare", layout: "custom", frames: [] };
const single: AlbumSpread = { ...twoByTwo, id: "single", frames: twoByTwo.frames.slice(0, 1) };

describe("the Photo tab", () => {
  it.each([
    ["a spread without frames", empty, { enabled: false, badge: null }],
    ["a spread with one frame", single, { enabled: true, badge: null }],
    ["a spread with four frames", twoByTwo, { enabled: true, badge: 4 }],
    ["a front cover", front, { enabled: true, badge: null }],
    ["a back cover without a photo", back, { enabled: true, badge: null }],
  ])("on %s", (_name, spread, state) => {
    expect(photoTabState(spread)).toEqual(state);
  });

  it.each([
    ["photo", empty, "page"],
    ["photo", twoByTwo, "photo"],
    ["page", twoByTwo, "page"],
  ] as const)("asked for %s on %s shows %s", (requested, spread, shown) => {
    expect(shownTab(requested, spread)).toBe(shown);
  });
});

describe("the frame the Photo tab edits", () => {
  const [first, second] = twoByTwo.frames;
  it.each([
    [
      "the selected frame on this spread",
      { type: "frame", spreadId: twoByTwo.id, frameId: second.id },
      second.id,
    ],
    [
      "the first frame when another spread's frame is selected",
      { type: "frame", spreadId: "s2", frameId: second.id },
      first.id,
    ],
    [
      "the first frame when a vanished frame is selected",
      { type: "frame", spreadId: twoByTwo.id, frameId: "gone" },
      first.id,
    ],
    [
      "the first frame when the spread is selected",
      { type: "spread", spreadId: twoByTwo.id },
      first.id,
    ],
    ["the first frame without a selection", null, first.id],
  ])("is %s", (_name, selection, frameId) => {
    expect(shownFrame(twoByTwo, selection)?.id).toBe(frameId);
  });

  it("is none on a spread without frames", () => {
    expect(shownFrame(empty, null)).toBeNull();
  });
});

describe("layer rows", () => {
  const layer = (id: string): FrameLayer => ({
    id,
    photoId: id,
    crop: defaultCrop(),
    adjustments: { brightness: 0, contrast: 0, saturation: 0 },
    blendMode: "normal",
    opacity: 1,
    visible: true,
  });
  it.each([
    [["base"], [["base", 0, false]]],
    [
      ["base", "top"],
      [
        ["top", 1, true],
        ["base", 0, false],
      ],
    ],
    [
      ["base", "mid", "top"],
      [
        ["top", 2, true],
        ["mid", 1, true],
        ["base", 0, false],
      ],
    ],
  ])("of %j list the top first, the base layer kept", (ids, rows) => {
    expect(
      layerRows(ids.map(layer)).map((row) => [row.layer.id, row.position, row.removable]),
    ).toEqual(rows);
  });
});
