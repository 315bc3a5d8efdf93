import { describe, expect, it } from "vitest";
import { autoCropForPhoto, migrateSpreadToPagePair, type AlbumDocument, type Rect } from "../model";
import { editorDocument } from "./fixtures";
import { normalizeAlbumDocument } from "./normalize";
import * as ops from "./operations";

// Front cover, s1 .. s3 and the back cover; with two photos a page s1 holds p0 p1 | p2 p3.
const album = (photosPerPage = 1) => normalizeAlbumDocument(editorDocument(3, photosPerPage));
const spreadOf = (doc: AlbumDocument, id: string) => ops.findSpread(doc, id)!;
const close = (rect: Rect | undefined) =>
  rect && Object.fromEntries(Object.entries(rect).map(([key, value]) => [key, +value.toFixed(4)]));

describe("a legacy spread layout", () => {
  it.each([
    ["2_photo", ["p0", "p1"]],
    ["3_photo", ["p0", "p1", "p2"]],
    ["4_photo", ["p0", "p1", "p2", "p3"]],
    ["full_bleed", ["p0"]],
  ])("%s places the spread's first frames", (layout, photos) => {
    const doc = ops.setSpreadLayout(album(2), "s1", layout)!;
    const spread = spreadOf(doc, "s1");
    expect(spread.layout).toBe(layout);
    expect(spread).not.toHaveProperty("leftLayout");
    expect(spread).not.toHaveProperty("rightLayout");
    expect(spread.frames.map((frame) => frame.photoId)).toEqual(photos);
  });

  it("adds empty standard frames for the places left", () => {
    const spread = spreadOf(ops.setSpreadLayout(album(), "s1", "4_photo")!, "s1");
    expect(spread.frames.map((frame) => frame.photoId)).toEqual(["p0", "p1", null, null]);
    expect(spread.frames[3]).toMatchObject({ role: "standard", crop: { zoom: 1, panX: 0.5 } });
  });

  it("puts each frame on the page its place is on, so the saved spread shows what was drawn", () => {
    // p1 sat on the left page; in "2_photo" its place is the right half.
    const spread = spreadOf(ops.setSpreadLayout(album(2), "s1", "2_photo")!, "s1");
    const saved = migrateSpreadToPagePair(spread);
    const sideOf = (photoId: string) =>
      saved.frames.find((frame) => frame.photoId === photoId)?.pageSide;
    expect([sideOf("p0"), sideOf("p1")]).toEqual(["left", "right"]);
  });

  it.each([
    ["custom", "s1"],
    ["no_such_layout", "s1"],
    ["2_photo", "front"],
    ["2_photo", "missing"],
  ])("%s on %s is refused", (layout, spreadId) => {
    expect(ops.setSpreadLayout(album(), spreadId, layout)).toBeNull();
  });
});

describe("moving a spread in the list", () => {
  it.each([
    [1, 3, ["front", "s2", "s3", "s1", "back"]],
    [3, 1, ["front", "s3", "s1", "s2", "back"]],
    [2, 2, null],
    [0, 2, null],
    [1, 4, null],
    [1, 9, null],
    [-1, 2, null],
  ])("from %i to %i", (from, to, order) => {
    const moved = ops.reorderSpreads(album(), from, to);
    expect(moved && moved.spreads.map((spread) => spread.id)).toEqual(order);
  });
});

describe("several frames reshaped at once", () => {
  it("refits the crops not set by hand and leaves the rest", () => {
    let doc = album();
    const [left, right] = spreadOf(doc, "s1").frames;
    doc = ops.mapFrame(doc, "s1", right.id, (frame) => ops.changeFrameCrop(frame, { panX: 0.1 }));
    const leftRect = { x: 0, y: 0, w: 0.2, h: 1 };
    const rightRect = { x: 0.21, y: 0, w: 0.79, h: 1 };
    const next = ops.setFramesBounds(doc, "s1", { [left.id]: leftRect, [right.id]: rightRect });
    const [newLeft, newRight] = spreadOf(next, "s1").frames;
    expect([newLeft.bounds, newRight.bounds]).toEqual([leftRect, rightRect]);
    const photo = next.photos.find((entry) => entry.photo_id === left.photoId);
    expect(newLeft.crop).toEqual(autoCropForPhoto(photo, { ...left, bounds: leftRect }));
    expect(newLeft.layers![0].crop).toBe(newLeft.crop);
    expect(newRight.crop).toEqual(spreadOf(doc, "s1").frames[1].crop);
    expect(spreadOf(next, "s2")).toBe(spreadOf(doc, "s2"));
  });

  it("changes nothing for frames it does not name", () => {
    const doc = album();
    expect(ops.setFramesBounds(doc, "s1", new Map([["other", { x: 0, y: 0, w: 1, h: 1 }]]))).toBe(
      doc,
    );
  });
});

describe("a new photo in a frame", () => {
  it("drops the window cut for the photo before it", () => {
    let doc = album();
    const frame = spreadOf(doc, "s1").frames[0];
    // A window as the service stores it: half the width of the old photo.
    doc = ops.mapFrame(doc, "s1", frame.id, (entry) => ({
      ...entry,
      crop: { ...entry.crop, cropScaleX: 0.5 },
      layers: entry.layers!.map((layer) => ({
        ...layer,
        crop: { ...layer.crop, cropScaleX: 0.5 },
      })),
    }));
    const replaced = spreadOf(ops.setFramePhoto(doc, "s1", frame.id, "p8"), "s1").frames[0];
    expect(replaced.crop).toMatchObject({ cropScaleX: 1, cropScaleY: 1 });
    const layered = ops.addLayerToFrame(doc, "s1", frame.id, "p8");
    expect(spreadOf(layered, "s1").frames[0].layers![1].crop.cropScaleX).toBe(1);
  });
});

describe("a frame reshaped to a crop aspect", () => {
  // One frame alone on the left page of a 12 × 12 album: on screen 0.3 × 2 wide, 0.6 high.
  const lone = (photoSize = true) => {
    const sized = album();
    const doc = photoSize
      ? {
          ...sized,
          photos: sized.photos.map((photo) => ({ ...photo, width: 2000, height: 3000 })),
        }
      : sized;
    const frame = { ...spreadOf(doc, "s1").frames[0], bounds: { x: 0.1, y: 0.1, w: 0.3, h: 0.6 } };
    return ops.mapSpread(doc, "s1", (spread) => ({ ...spread, frames: [frame] }));
  };

  it.each([
    ["1:1", { x: 0.1, y: 0.1, w: 0.3, h: 0.6 }],
    ["4:5", { x: 0.13, y: 0.1, w: 0.24, h: 0.6 }],
    ["original", { x: 0.15, y: 0.1, w: 0.2, h: 0.6 }],
    ["free", { x: 0.1, y: 0.1, w: 0.3, h: 0.6 }],
  ] as const)("%s", (id, bounds) => {
    const doc = lone();
    const frameId = spreadOf(doc, "s1").frames[0].id;
    const frame = spreadOf(ops.setAspectRatio(doc, "s1", frameId, id), "s1").frames[0];
    expect(close(frame.bounds)).toEqual(bounds);
    expect(frame.crop.aspectRatio).toBe(id);
    expect(frame.layers![0].crop.aspectRatio).toBe(id);
  });

  it("leaves the frame's shape for the original aspect of a photo of unknown size", () => {
    const doc = lone(false);
    const frameId = spreadOf(doc, "s1").frames[0].id;
    const frame = spreadOf(ops.setAspectRatio(doc, "s1", frameId, "original"), "s1").frames[0];
    expect(frame.bounds).toEqual({ x: 0.1, y: 0.1, w: 0.3, h: 0.6 });
  });

  it("measures a cover's frame on its one page", () => {
    const doc = album();
    const frameId = spreadOf(doc, "front").frames[0].id;
    const frame = spreadOf(ops.setAspectRatio(doc, "front", frameId, "16:9"), "front").frames[0];
    expect(close(frame.bounds)).toEqual({ x: 0, y: 0.2188, w: 1, h: 0.5625 });
  });
});

describe("layers", () => {
  const withSecondLayer = () => {
    const doc = album();
    const frame = spreadOf(doc, "s1").frames[0];
    return { doc: ops.addLayerToFrame(doc, "s1", frame.id, "p8"), frameId: frame.id };
  };
  const layersOf = (doc: AlbumDocument, frameId: string) =>
    spreadOf(doc, "s1").frames.find((frame) => frame.id === frameId)!.layers!;

  it("a photo added goes on top, plain, the frame still showing its base photo", () => {
    const { doc, frameId } = withSecondLayer();
    const frame = spreadOf(doc, "s1").frames[0];
    expect(frame.photoId).toBe("p0");
    expect(frame.layers).toHaveLength(2);
    expect(frame.layers![1]).toMatchObject({
      id: expect.stringMatching(/^layer-/),
      photoId: "p8",
      blendMode: "normal",
      opacity: 1,
      visible: true,
      adjustments: { brightness: 0, contrast: 0, saturation: 0 },
    });
    expect(frame.layers![1].id).not.toBe(frame.layers![0].id);
    expect(layersOf(doc, frameId)[1].crop.cropManuallyAdjusted).toBe(false);
  });

  type Change = (doc: AlbumDocument, frameId: string, layerIds: string[]) => AlbumDocument;
  it.each<[string, Change, string[] | null]>([
    ["removing the top layer", (d, f, [, top]) => ops.removeLayer(d, "s1", f, top), ["p0"]],
    ["moving the top layer down", (d, f) => ops.reorderFrameLayers(d, "s1", f, 1, 0), ["p8", "p0"]],
    [
      "moving to a position that is not there",
      (d, f) => ops.reorderFrameLayers(d, "s1", f, 1, 2),
      null,
    ],
    ["removing an unknown layer", (d, f) => ops.removeLayer(d, "s1", f, "layer-x"), null],
  ])("%s", (_name, change, photos) => {
    const { doc, frameId } = withSecondLayer();
    const ids = layersOf(doc, frameId).map((layer) => layer.id);
    const next = change(doc, frameId, ids);
    if (!photos) return expect(next).toBe(doc);
    expect(layersOf(next, frameId).map((layer) => layer.photoId)).toEqual(photos);
    // The frame mirrors its first layer.
    const frame = spreadOf(next, "s1").frames.find((entry) => entry.id === frameId)!;
    expect(frame.photoId).toBe(photos[0]);
  });

  it("the last layer cannot be removed", () => {
    const doc = album();
    const frame = spreadOf(doc, "s1").frames[0];
    expect(ops.removeLayer(doc, "s1", frame.id, frame.layers![0].id)).toBe(doc);
  });

  it.each([
    [0.4, 0.4],
    [1.5, 1],
    [-1, 0],
    [Number.NaN, 1],
  ])("opacity %d is kept as %d", (opacity, kept) => {
    const { doc, frameId } = withSecondLayer();
    const top = layersOf(doc, frameId)[1].id;
    expect(
      layersOf(ops.setLayerOpacity(doc, "s1", frameId, top, opacity), frameId)[1].opacity,
    ).toBe(kept);
  });

  it("blend mode and visibility change the named layer only", () => {
    const { doc, frameId } = withSecondLayer();
    const top = layersOf(doc, frameId)[1].id;
    let next = ops.setLayerBlendMode(doc, "s1", frameId, top, "multiply");
    next = ops.toggleLayerVisibility(next, "s1", frameId, top);
    expect(layersOf(next, frameId).map((layer) => [layer.blendMode, layer.visible])).toEqual([
      ["normal", true],
      ["multiply", false],
    ]);
    next = ops.toggleLayerVisibility(next, "s1", frameId, top);
    expect(layersOf(next, frameId)[1].visible).toBe(true);
  });
});
