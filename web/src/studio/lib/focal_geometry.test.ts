import { describe, expect, it } from "vitest";
import {
  clampHeroZoom,
  clampUnit,
  coverMediaRect,
  focalAfterDrag,
  wheelDeltaPixels,
  zoomAfterWheel,
} from "./focal_geometry";
import { serviceNumeral } from "./service_numeral";

// A 1000×400 frame and a 3:2 picture: wider than the frame is tall, so it is cut top and bottom.
const wide = { frameWidth: 1000, frameHeight: 400, mediaWidth: 1500, mediaHeight: 1000 };
// A picture of the frame's own shape.
const same = { frameWidth: 1000, frameHeight: 400, mediaWidth: 500, mediaHeight: 200 };
// A panorama: cut left and right.
const pano = { frameWidth: 1000, frameHeight: 400, mediaWidth: 4000, mediaHeight: 1000 };

describe("clamps", () => {
  it.each([
    [0.4, 0.4],
    [-1, 0],
    [2, 1],
    [Number.NaN, 0],
    [Infinity, 0],
    ["0.5", 0],
  ])("clampUnit(%s) = %s", (value, expected) => expect(clampUnit(value)).toBe(expected));

  it.each([
    [2, 2],
    [0.5, 1],
    [9, 3],
    [Number.NaN, 1],
    [undefined, 1],
  ])("clampHeroZoom(%s) = %s", (value, expected) => expect(clampHeroZoom(value)).toBe(expected));
});

describe("placing the picture", () => {
  it.each([
    [{ ...wide, frameWidth: 0 }],
    [{ ...wide, mediaHeight: 0 }],
    [{ ...wide, frameHeight: -5 }],
  ])("has no placement with an unknown size", (sizes) => {
    expect(coverMediaRect(sizes, { x: 0.5, y: 0.5 }, 1)).toBeNull();
  });

  it("covers the frame at zoom 1 and scales with the zoom", () => {
    expect(coverMediaRect(pano, { x: 0.5, y: 0.5 }, 1)).toEqual({
      left: -300,
      top: 0,
      width: 1600,
      height: 400,
    });
    expect(coverMediaRect(pano, { x: 0.5, y: 0.5 }, 2)).toMatchObject({ width: 3200, height: 800 });
  });

  it("puts the left edge on the frame's at focal x 0 and the right edge on it at x 1", () => {
    expect(coverMediaRect(pano, { x: 0, y: 0.5 }, 1)?.left).toBe(0);
    const right = coverMediaRect(pano, { x: 1, y: 0.5 }, 1)!;
    expect(right.left + right.width).toBe(1000);
  });

  it("holds a zoom outside 1..3 at its bounds", () => {
    expect(coverMediaRect(same, { x: 0.5, y: 0.5 }, 0.2)?.width).toBe(1000);
    expect(coverMediaRect(same, { x: 0.5, y: 0.5 }, 7)?.width).toBe(3000);
  });
});

describe("dragging", () => {
  it("cannot move a picture of the frame's shape at zoom 1", () => {
    for (const [dx, dy] of [
      [300, 0],
      [-200, 150],
      [0, -1000],
    ]) {
      expect(focalAfterDrag(same, { x: 0.5, y: 0.5 }, 1, dx, dy)).toEqual({ x: 0.5, y: 0.5 });
    }
  });

  it("moves the focal point against the pointer", () => {
    const next = focalAfterDrag(wide, { x: 0.5, y: 0.5 }, 1, 0, 100);
    expect(next.x).toBeCloseTo(0.5);
    expect(next.y).toBeCloseTo(0.5 - 100 / (1000 * (1000 / 1500)));
  });

  it.each([
    [10000, 10000, { x: 0.5, y: 0.3 }],
    [-10000, -10000, { x: 0.5, y: 0.7 }],
  ])("stops at the frame's edges when dragged far (%i, %i)", (dx, dy, expected) => {
    const next = focalAfterDrag(wide, { x: 0.5, y: 0.5 }, 1, dx, dy);
    expect(next.x).toBeCloseTo(expected.x);
    expect(next.y).toBeCloseTo(expected.y);
    const zoomed = focalAfterDrag(pano, { x: 0.5, y: 0.5 }, 3, dx, dy);
    expect(zoomed.x).toBeGreaterThanOrEqual(0);
    expect(zoomed.x).toBeLessThanOrEqual(1);
  });

  it("gives the clamped start without a placement", () => {
    expect(focalAfterDrag({ ...wide, mediaWidth: 0 }, { x: 1.4, y: -2 }, 1, 50, 50)).toEqual({
      x: 1,
      y: 0,
    });
  });
});

describe("wheel zoom", () => {
  it.each([
    [100, 0, 100],
    [3, 1, 48],
    [1, 2, 800],
  ])("reads %s in mode %s as %s pixels", (delta, mode, pixels) => {
    expect(wheelDeltaPixels(delta, mode, 800)).toBe(pixels);
  });

  it("zooms in on a wheel up, out on a wheel down, within 1..3", () => {
    expect(zoomAfterWheel(2, -100)).toBeCloseTo(2 * Math.pow(1.0015, 100));
    expect(zoomAfterWheel(2, 100)).toBeLessThan(2);
    expect(zoomAfterWheel(2.9, -5000)).toBe(3);
    expect(zoomAfterWheel(1.1, 5000)).toBe(1);
  });
});

describe("service numerals", () => {
  it.each([
    [1, "I"],
    [4, "IV"],
    [9, "IX"],
    [10, "X"],
    [11, "11"],
    [12, "12"],
  ])("numbers %i as %s", (position, label) => expect(serviceNumeral(position)).toBe(label));
});
