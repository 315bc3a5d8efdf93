import { describe, expect, it } from "vitest";
import { defaultCrop, type AlbumSpread, type Rect, type SpreadFrame } from "../../model";
import { dividerBounds, frameDividers, snapDividerEdge, type FrameDivider } from "./dividers";

const frame = (id: string, pageSide: "left" | "right", bounds: Rect): SpreadFrame => ({
  id,
  photoId: id,
  crop: defaultCrop(),
  role: "standard",
  pageSide,
  bounds,
});

const spreadOf = (...frames: SpreadFrame[]): AlbumSpread => ({
  id: "s1",
  layout: "custom",
  leftLayout: "custom",
  rightLayout: "custom",
  frames,
});

// Two frames side by side on the left page, 0.003 apart (a 0.006 gap halves across a spread).
const sideBySide = spreadOf(
  frame("a", "left", { x: 0, y: 0, w: 0.2485, h: 1 }),
  frame("b", "left", { x: 0.2515, y: 0, w: 0.2485, h: 1 }),
);

describe("frameDividers", () => {
  it("finds the line between two neighbours with its gap, span and range", () => {
    const [divider] = frameDividers(sideBySide, 0.006);
    expect(divider).toMatchObject({
      id: "left:x:0.2485",
      axis: "x",
      pageSide: "left",
      before: ["a"],
      after: ["b"],
      span: [0, 1],
    });
    expect(divider.gap).toBeCloseTo(0.003, 6);
    expect(divider.min).toBeCloseTo(0.04, 6);
    expect(divider.max).toBeCloseTo(0.5 - 0.04 - 0.003, 6);
  });

  it.each<[string, AlbumSpread]>([
    [
      "frames 0.2 apart (beyond the largest gap considered)",
      spreadOf(
        frame("a", "left", { x: 0, y: 0, w: 0.1, h: 1 }),
        frame("b", "left", { x: 0.3, y: 0, w: 0.2, h: 1 }),
      ),
    ],
    [
      "frames that do not face each other",
      spreadOf(
        frame("a", "left", { x: 0, y: 0, w: 0.2485, h: 0.4 }),
        frame("b", "left", { x: 0.2515, y: 0.6, w: 0.2485, h: 0.4 }),
      ),
    ],
    [
      "one frame on each page",
      spreadOf(
        frame("a", "left", { x: 0, y: 0, w: 0.5, h: 1 }),
        frame("b", "right", { x: 0.5, y: 0, w: 0.5, h: 1 }),
      ),
    ],
    [
      "neighbours too narrow to move",
      spreadOf(
        frame("a", "left", { x: 0, y: 0, w: 0.04, h: 1 }),
        frame("b", "left", { x: 0.043, y: 0, w: 0.04, h: 1 }),
      ),
    ],
  ])("finds none for %s", (_, spread) => {
    expect(frameDividers(spread, 0.006)).toEqual([]);
  });

  it("finds none on covers", () => {
    expect(frameDividers({ ...sideBySide, isCover: true }, 0.006)).toEqual([]);
  });

  it("finds horizontal lines on the right page, between stacked frames", () => {
    const spread = spreadOf(
      frame("l", "left", { x: 0, y: 0, w: 0.5, h: 1 }),
      frame("top", "right", { x: 0.5, y: 0, w: 0.5, h: 0.497 }),
      frame("bottom", "right", { x: 0.5, y: 0.503, w: 0.5, h: 0.497 }),
    );
    const dividers = frameDividers(spread, 0.006);
    expect(dividers.map((d) => [d.id, d.before, d.after])).toEqual([
      ["right:y:0.497", ["top"], ["bottom"]],
    ]);
  });
});

describe("snapDividerEdge", () => {
  const divider = { axis: "x", pageSide: "right", gap: 0.004, min: 0.55, max: 0.95 } as const;
  // The right page's middle is 0.75; its extent is 0.5, so snapping reaches 0.006 of the spread.
  const edgeWithCentreAt = (pageFraction: number) => 0.5 + pageFraction * 0.5 - 0.002;

  it.each([
    ["a gap 0.01 of the page off the middle snaps onto it", 0.51, 0.748, true],
    ["a gap 0.02 of the page off the middle stays", 0.52, edgeWithCentreAt(0.52), false],
    ["a gap near the first third snaps onto it", 1 / 3 + 0.01, 0.5 + 0.5 / 3 - 0.002, true],
    ["a gap near the second third snaps onto it", 2 / 3 - 0.01, 0.5 + 1 / 3 - 0.002, true],
  ])("%s", (_, pageFraction, edge, snapped) => {
    const result = snapDividerEdge(divider, edgeWithCentreAt(pageFraction));
    expect(result.snapped).toBe(snapped);
    expect(result.edge).toBeCloseTo(edge, 6);
  });

  it("keeps the edge within the divider's range", () => {
    expect(snapDividerEdge(divider, 0.1)).toEqual({ edge: 0.55, snapped: false });
    expect(snapDividerEdge({ ...divider, max: 0.7 }, 0.748)).toEqual({ edge: 0.7, snapped: true });
  });
});

describe("dividerBounds", () => {
  const divider: Pick<FrameDivider, "axis" | "edge" | "before" | "after"> = {
    axis: "x",
    edge: 0.25,
    before: ["a"],
    after: ["b", "c"],
  };
  const bounds = new Map<string, Rect>([
    ["a", { x: 0, y: 0, w: 0.25, h: 1 }],
    ["b", { x: 0.253, y: 0, w: 0.247, h: 0.5 }],
    ["c", { x: 0.253, y: 0.5, w: 0.247, h: 0.5 }],
  ]);

  it("grows the frames before the line and moves and shrinks those after it", () => {
    const moved = dividerBounds(divider, bounds, 0.3);
    expect(moved.get("a")!.w).toBeCloseTo(0.3, 6);
    expect(moved.get("b")!.x).toBeCloseTo(0.303, 6);
    expect(moved.get("b")!.w).toBeCloseTo(0.197, 6);
    expect(moved.get("c")).toMatchObject({ y: 0.5, h: 0.5 });
  });

  it("changes heights for a horizontal line", () => {
    const moved = dividerBounds({ ...divider, axis: "y", edge: 0.5 }, bounds, 0.4);
    expect(moved.get("a")!.h).toBeCloseTo(0.9, 6);
    expect(moved.get("b")!.y).toBeCloseTo(-0.1, 6);
  });
});
