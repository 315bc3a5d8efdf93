import { autoCropForPhoto, defaultCrop } from "./crop";
import {
  adjustCropForResize,
  clampFrameBounds,
  constrainFrameRect,
  coverFrameBounds,
  cropAspectValue,
  fitRectToAspect,
  isLowResolutionForFrame,
  panStepPerPixel,
  pushOutOfOtherFrames,
  snapRectToEdges,
} from "./frame_rules";
import type { FrameCrop, Rect } from "./types";

const r = (x: number, y: number, w: number, h: number): Rect => ({ x, y, w, h });
const close = (rect: Rect) => ({
  x: expect.closeTo(rect.x, 9),
  y: expect.closeTo(rect.y, 9),
  w: expect.closeTo(rect.w, 9),
  h: expect.closeTo(rect.h, 9),
});
const crop = (fields: Partial<FrameCrop> = {}): FrameCrop => ({ ...defaultCrop(), ...fields });

describe("crop after a resize", () => {
  it("zooms with a right edge pulled to 120 % and nudges the pan", () => {
    const after = adjustCropForResize(r(0, 0, 0.5, 0.5), r(0, 0, 0.6, 0.5), crop(), "edge-e");
    expect(after.zoom).toBeCloseTo(1.2, 9);
    expect(after.panX).toBeCloseTo(0.5 - 0.024, 9);
    expect(after.panY).toBe(0.5);
  });

  it.each([
    ["caps a zoom of 3 doubled at 4", 3, r(0, 0, 0.4, 0.4), 4],
    ["stops a zoom of 0.5 quartered at 0.25", 0.5, r(0, 0, 0.05, 0.05), 0.25],
  ])("%s", (_label, zoom, after, expected) => {
    expect(adjustCropForResize(r(0, 0, 0.2, 0.2), after, crop({ zoom })).zoom).toBe(expected);
  });

  it("never changes a crop that fits the whole photo", () => {
    const fit = crop({ fit: "fit" });
    expect(adjustCropForResize(r(0, 0, 0.2, 0.2), r(0, 0, 0.5, 0.5), fit, "corner-se")).toBe(fit);
  });

  it("moves the pan against a corner drag's shift of the centre", () => {
    const after = adjustCropForResize(r(0, 0, 0.4, 0.4), r(0, 0, 0.5, 0.5), crop(), "corner-se");
    // Centre moved by 0.05 each way, divided by the new side 0.5: 0.1; × 0.35.
    expect(after.panX).toBeCloseTo(0.465, 9);
    expect(after.panY).toBeCloseTo(0.465, 9);
  });
});

describe("moving and resizing among other frames", () => {
  const neighbour = { id: "b", bounds: r(0.5, 0, 0.3, 0.5) };
  const frames = [{ id: "a", bounds: r(0.1, 0, 0.3, 0.5) }, neighbour];

  it("puts a frame moved mostly sideways into a neighbour flush beside it", () => {
    expect(pushOutOfOtherFrames(r(0.25, 0, 0.3, 0.5), "a", frames, "move")).toEqual(
      close(r(0.2, 0, 0.3, 0.5)),
    );
  });

  it("stops a resized edge at the neighbour's edge", () => {
    expect(pushOutOfOtherFrames(r(0.1, 0, 0.55, 0.5), "a", frames, "edge-e")).toEqual(
      close(r(0.1, 0, 0.4, 0.5)),
    );
  });

  it("keeps a frame at least 0.08 wide when it gives way", () => {
    const pushed = pushOutOfOtherFrames(r(0.47, 0, 0.2, 0.5), "a", frames, "edge-e");
    expect(pushed.w).toBeCloseTo(0.08, 9);
  });

  it.each([
    ["0.01 away snaps", 0.81, 0.8],
    ["0.02 away stays", 0.82, 0.82],
  ])("a left edge %s to another frame's right edge", (_label, x, expected) => {
    expect(snapRectToEdges(r(x, 0.6, 0.1, 0.2), "a", frames, "move").x).toBeCloseTo(expected, 9);
  });

  it("widens a frame whose left edge snaps leftwards while its right edge stays", () => {
    const snapped = snapRectToEdges(r(0.81, 0.6, 0.1, 0.2), "a", frames, "edge-w");
    expect(snapped).toEqual(close(r(0.8, 0.6, 0.11, 0.2)));
  });

  it("snaps a moved frame's left edge to the page edge, its right edge staying", () => {
    expect(constrainFrameRect(r(0.005, 0.6, 0.2, 0.2), "a", frames, "move")).toEqual(
      close(r(0, 0.6, 0.205, 0.2)),
    );
  });

  it.each([
    [r(-0.2, 0.95, 0.01, 2), r(0, 0, 0.08, 1)],
    [r(0.95, 0.5, 0.2, 0.2), r(0.8, 0.5, 0.2, 0.2)],
  ])("clamps %j into the page", (rect, expected) => {
    expect(clampFrameBounds(rect)).toEqual(close(expected));
  });
});

describe("shapes and sizes", () => {
  it.each([
    ["original without size", "original", {}, null],
    ["original of 3000 × 2000", "original", { width: 3000, height: 2000 }, 1.5],
    ["free", "free", { width: 3000, height: 2000 }, null],
    ["4:5", "4:5", {}, 0.8],
    ["an unknown id", "7:3", {}, null],
  ])("aspect of %s", (_label, id, photo, expected) => {
    expect(cropAspectValue(id, photo)).toBe(expected);
  });

  it("fits a rectangle to an aspect about its centre", () => {
    expect(fitRectToAspect(r(0.2, 0.2, 0.6, 0.4), 1, 1)).toEqual(close(r(0.3, 0.2, 0.4, 0.4)));
  });

  it.each([
    ["a 4000-pixel photo a third of a 12-inch page wide", 4000, false],
    ["a 700-pixel photo there", 700, true],
    ["a photo of unknown size", 0, false],
  ])("low resolution: %s", (_label, width, low) => {
    expect(isLowResolutionForFrame({ width, height: width }, 300, 12)).toBe(low);
  });

  it("reads older covers laid on a whole spread as page rectangles", () => {
    const cover = { isCover: true, coverPageCoords: true };
    expect(coverFrameBounds(cover, r(0, 0, 0.5, 1))).toEqual(r(0, 0, 1, 1));
    expect(coverFrameBounds(cover, r(0.1, 0.1, 0.8, 0.8))).toEqual(r(0.1, 0.1, 0.8, 0.8));
    expect(coverFrameBounds({}, r(0, 0, 0.5, 1))).toEqual(r(0, 0, 0.5, 1));
  });
});

describe("automatic crop", () => {
  it("centres a landscape photo in a square frame at full zoom", () => {
    const frame = {
      bounds: r(0, 0, 0.5, 0.5),
      crop: crop({ zoom: 2, cropManuallyAdjusted: true, filter: "bw" }),
    };
    expect(autoCropForPhoto({ aspect_ratio: 1.5 }, frame)).toEqual({
      ...frame.crop,
      panX: 0.5,
      panY: 0.5,
      zoom: 1,
      cropManuallyAdjusted: false,
    });
  });

  it("keeps the frame's crop without a photo", () => {
    const frame = { crop: crop({ panX: 0.2 }) };
    expect(autoCropForPhoto(null, frame)).toBe(frame.crop);
  });

  it("shows the stored part of the photo as its window", () => {
    const made = autoCropForPhoto({ aspect_ratio: 1.5 }, { crop: crop() }, r(0.1, 0, 0.6, 1));
    expect(made).toMatchObject({
      panX: expect.closeTo(0.4, 9),
      panY: 0.5,
      cropScaleX: 0.6,
      cropScaleY: 1,
    });
  });
});

describe("drag steps", () => {
  it.each([
    ["a window", crop({ cropScaleX: 0.5, cropScaleY: 0.5 }), 1.5, { x: 0.005, y: 0.005 }],
    ["a fitted photo", crop({ fit: "fit" }), 1.5, { x: 0.01, y: 0.01 }],
    // 100 × 100 frame, photo 150 × 100: 50 pixels of overflow across, none down.
    ["a filled landscape photo", crop(), 1.5, { x: 0.02, y: 0.01 }],
    ["a doubled zoom", crop({ zoom: 2 }), 1.5, { x: 0.01, y: 0.01 }],
  ])("with %s", (_label, cropValue, aspect, expected) => {
    const step = panStepPerPixel(cropValue, 100, 100, aspect);
    expect(step.x).toBeCloseTo(expected.x, 9);
    expect(step.y).toBeCloseTo(expected.y, 9);
  });
});
