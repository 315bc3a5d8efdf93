import { describe, expect, it } from "vitest";
import { MIN_FRAME_SIZE, type Rect } from "../../model";
import { frameFractionAspect, isFixedAspect, resizedFrameRect } from "./frame_size";

const page = { isCover: false };
const cover = { isCover: true };

describe("fixed crop aspects", () => {
  it.each([
    ["1:1", true],
    ["4:5", true],
    ["3:2", true],
    ["16:9", true],
    ["free", false],
    ["original", false],
  ] as const)("%s holds the frame's shape: %s", (aspect, fixed) => {
    expect(isFixedAspect(aspect)).toBe(fixed);
  });

  it.each([
    // A 12 × 12 album: the spread is 2:1, a cover page 1:1.
    ["a square on a spread", page, "1:1", 12, 12, 0.5],
    ["a square on a cover", cover, "1:1", 12, 12, 1],
    ["3:2 on a spread of 10 × 8 pages", page, "3:2", 10, 8, 0.6],
    ["a loose frame", page, "free", 12, 12, null],
    ["the photo's own shape", page, "original", 12, 12, null],
  ] as const)("%s asks for width/height %s", (_name, spread, aspect, w, h, ratio) => {
    const value = frameFractionAspect(spread, aspect, w, h);
    if (ratio === null) expect(value).toBeNull();
    else expect(value).toBeCloseTo(ratio, 9);
  });
});

const expectRect = (actual: Rect, expected: Rect) => {
  for (const key of ["x", "y", "w", "h"] as const)
    expect(actual[key]).toBeCloseTo(expected[key], 9);
};

describe("a frame resized from the inspector", () => {
  const frame = { x: 0.1, y: 0.2, w: 0.3, h: 0.6 };
  it.each<[string, "width" | "height", number, number | null, Rect]>([
    ["a loose frame takes the new width", "width", 0.4, null, { x: 0.1, y: 0.2, w: 0.4, h: 0.6 }],
    ["a loose frame takes the new height", "height", 0.5, null, { x: 0.1, y: 0.2, w: 0.3, h: 0.5 }],
    [
      "a loose frame too wide for its place moves in",
      "width",
      1,
      null,
      { x: 0, y: 0.2, w: 1, h: 0.6 },
    ],
    [
      "a loose frame keeps its least size",
      "width",
      0.01,
      null,
      { x: 0.1, y: 0.2, w: MIN_FRAME_SIZE, h: 0.6 },
    ],
    // A square on a 2:1 spread is half as wide as high, in fractions; it stays centred.
    [
      "a square made narrower gets lower too",
      "width",
      0.2,
      0.5,
      { x: 0.15, y: 0.3, w: 0.2, h: 0.4 },
    ],
    ["a square made wider gets higher too", "width", 0.4, 0.5, { x: 0.05, y: 0.1, w: 0.4, h: 0.8 }],
    [
      "a square made higher gets wider too",
      "height",
      0.8,
      0.5,
      { x: 0.05, y: 0.1, w: 0.4, h: 0.8 },
    ],
    [
      "a square too high for the page shrinks to fit",
      "width",
      0.7,
      0.5,
      { x: 0, y: 0, w: 0.5, h: 1 },
    ],
  ])("%s", (_name, dimension, size, aspect, expected) => {
    expectRect(resizedFrameRect(frame, dimension, size, aspect), expected);
  });
});
