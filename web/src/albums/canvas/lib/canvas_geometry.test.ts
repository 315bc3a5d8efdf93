import { describe, expect, it } from "vitest";
import {
  dragGhostSize,
  drawingWidth,
  isDoublePress,
  pannedBy,
  resizedRect,
  wheelZoomFactor,
  zoomedAround,
} from "./canvas_geometry";

describe("drawingWidth", () => {
  it.each([
    ["the width limits a tall viewport", 1000, 2000, 2, 936],
    ["the height limits a wide viewport", 1400, 634, 2, 1000],
    ["a tiny viewport still draws 240", 100, 100, 2, 240],
    ["fractions round down", 1000, 500.5, 1.5, 549],
  ])("%s", (_, width, height, aspect, expected) => {
    expect(drawingWidth(width, height, aspect)).toBe(expected);
  });
});

describe("dragGhostSize", () => {
  it.each([
    [1.5, { width: 132, height: 88 }],
    [1, { width: 132, height: 132 }],
    [0.75, { width: 99, height: 132 }],
    [0.3, { width: 73, height: 183 }],
  ])("aspect %s", (aspect, size) => {
    expect(dragGhostSize(aspect)).toEqual(size);
  });
});

describe("isDoublePress", () => {
  const first = { at: 1000, x: 10, y: 10 };
  it.each([
    [{ at: 1400, x: 16, y: 18 }, true],
    [{ at: 1401, x: 10, y: 10 }, false],
    [{ at: 1100, x: 21, y: 10 }, false],
  ])("second press %o", (second, expected) => {
    expect(isDoublePress(first, second)).toBe(expected);
  });
  it("needs a first press", () => expect(isDoublePress(null, first)).toBe(false));
});

describe("pannedBy", () => {
  it("moves against the pointer and stays within 0 .. 1", () => {
    expect(pannedBy(0.5, 10, 0.01)).toBeCloseTo(0.4, 9);
    expect(pannedBy(0.5, -100, 0.01)).toBe(1);
  });
});

describe("resizedRect", () => {
  const start = { x: 0.1, y: 0.1, w: 0.3, h: 0.4 };
  it.each([
    ["the east edge widens only", "edge-e", 0.1, 0.2, null, { x: 0.1, y: 0.1, w: 0.4, h: 0.4 }],
    [
      "the north edge moves the top",
      "edge-n",
      0.2,
      -0.05,
      null,
      { x: 0.1, y: 0.05, w: 0.3, h: 0.45 },
    ],
    [
      "a free corner follows both ways",
      "corner-se",
      0.1,
      0.1,
      null,
      { x: 0.1, y: 0.1, w: 0.4, h: 0.5 },
    ],
    [
      "a fixed corner keeps its aspect inside the drag",
      "corner-se",
      0.1,
      0.3,
      0.75,
      { x: 0.1, y: 0.1, w: 0.4, h: 0.4 / 0.75 },
    ],
    [
      "a fixed north-west corner keeps the far corner",
      "corner-nw",
      -0.05,
      -0.05,
      0.75,
      { x: 0.0625, y: 0.05, w: 0.3375, h: 0.45 },
    ],
    [
      "nothing shrinks below the smallest frame",
      "edge-w",
      0.5,
      0,
      null,
      { x: 0.32, y: 0.1, w: 0.08, h: 0.4 },
    ],
    ["nothing leaves the spread", "edge-s", 0, 0.9, null, { x: 0.1, y: 0.1, w: 0.3, h: 0.9 }],
  ] as const)("%s", (_, handle, dx, dy, aspect, expected) => {
    const rect = resizedRect(start, handle, dx, dy, aspect);
    for (const key of ["x", "y", "w", "h"] as const)
      expect(rect[key]).toBeCloseTo(expected[key], 6);
  });
});

describe("zoom", () => {
  it("limits a pinch step to 3.7 percent", () => {
    expect(wheelZoomFactor(-1000, 0.00105, 0.037)).toBeCloseTo(1.037, 9);
    expect(wheelZoomFactor(10, 0.00105, 0.037)).toBeCloseTo(Math.exp(-0.0105), 9);
  });

  it("keeps the point under the cursor in place and clamps the zoom", () => {
    const view = { zoom: 1, panX: 0, panY: 0 };
    const zoomed = zoomedAround(view, 2, { x: 100, y: 50 }, 0.5, 4);
    expect(zoomed).toEqual({ zoom: 2, panX: -100, panY: -50 });
    // The spot at 100 px from the centre was content point 100; now drawn at 100 again.
    expect(100 * zoomed.zoom + zoomed.panX).toBe(100);
    expect(zoomedAround(view, 10, { x: 0, y: 0 }, 0.5, 4).zoom).toBe(4);
  });
});
