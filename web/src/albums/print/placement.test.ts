import { describe, expect, it } from "vitest";
import { editorDocument } from "../editor/fixtures";
import type { AlbumSpread, SpreadFrame } from "../model";
import { sidePaintAreas, spreadPaintAreas } from "./placement";
import { exportPageList } from "./sides";

const DPI = 300;

function album() {
  const doc = editorDocument(1);
  const [front, page, back] = doc.spreads;
  return {
    front: { ...front, backgroundColor: "#102030" },
    page,
    back: { ...back, backgroundColor: "#E8E2D9" },
  };
}

const frame = (id: string, fields: Partial<SpreadFrame>): SpreadFrame => ({
  id,
  photoId: id,
  role: "standard",
  crop: {
    panX: 0.5,
    panY: 0.5,
    zoom: 1,
    fit: "fill",
    aspectRatio: "original",
    rotation: 0,
    filter: "original",
    cropScale: 1,
    cropScaleX: 1,
    cropScaleY: 1,
  },
  ...fields,
});

describe("painting a cover wrap", () => {
  it("puts the back cover left, the spine in the front cover's colour and the front cover right", () => {
    const { front, page, back } = album();
    const spreads = [front, page, back];
    const [wrap] = exportPageList(spreads, 0, { coverWrapSpineIn: 0.5 });
    const [canvas, backArea, frontArea] = sidePaintAreas(wrap, spreads, 12, DPI, 7350, 3600);
    expect(canvas).toMatchObject({ rect: { x: 0, y: 0, w: 7350, h: 3600 }, background: "#102030" });
    expect(backArea).toMatchObject({
      rect: { x: 0, y: 0, w: 3600, h: 3600 },
      background: "#E8E2D9",
    });
    // The spine (3600 .. 3750) is left in the canvas's colour: the front cover's.
    expect(frontArea.rect).toEqual({ x: 3750, y: 0, w: 3600, h: 3600 });
    expect(frontArea.background).toBe("#102030");
    expect(frontArea.frames.map((placed) => placed.rect)).toEqual([
      { x: 3750, y: 0, w: 3600, h: 3600 },
    ]);
  });

  it("fails clearly for a side whose spread is gone", () => {
    const { front, page, back } = album();
    const [side] = exportPageList([front, page, back], 0);
    expect(() => sidePaintAreas(side, [page], 12, DPI, 3600, 3600)).toThrow(
      "Spread not found for export",
    );
  });
});

describe("painting a sheet side", () => {
  const page: AlbumSpread = {
    id: "s1",
    layout: "custom",
    backgroundColor: "#FAFAFA",
    frames: [
      frame("left", { pageSide: "left", bounds: { x: 0.05, y: 0.1, w: 0.4, h: 0.8 } }),
      frame("right", { pageSide: "right", bounds: { x: 0.55, y: 0.1, w: 0.4, h: 0.8 } }),
      frame("unsided-left", { bounds: { x: 0.3, y: 0, w: 0.15, h: 0.1 } }),
      frame("across", { bounds: { x: 0.45, y: 0.9, w: 0.2, h: 0.1 } }),
      frame("whole", {}),
    ],
  };

  it.each([
    [
      "front",
      [
        ["left", { x: 360, y: 360, w: 2880, h: 2880 }],
        ["unsided-left", { x: 2160, y: 0, w: 1080, h: 360 }],
      ],
    ],
    [
      "back",
      [
        ["right", { x: 360, y: 360, w: 2880, h: 2880 }],
        // Its centre lies right of the spine; the part left of it is cut at the page's edge.
        ["across", { x: 0, y: 3240, w: 1080, h: 360 }],
        // Without bounds or a page it covers the page, and its centre is not left of the spine.
        ["whole", { x: 0, y: 0, w: 3600, h: 3600 }],
      ],
    ],
  ] as const)(
    "the %s takes its page's frames, stretched to the page and clamped",
    (kind, expected) => {
      const side = exportPageList([page], 0).find((candidate) => candidate.id === `s1-${kind}`)!;
      const [area] = sidePaintAreas(side, [page], 12, DPI, 3600, 3600);
      expect(area.background).toBe("#FAFAFA");
      const rounded = area.frames.map(({ frame: f, rect }) => [
        f.id,
        {
          x: Math.round(rect.x),
          y: Math.round(rect.y),
          w: Math.round(rect.w),
          h: Math.round(rect.h),
        },
      ]);
      expect(rounded).toEqual(expected);
    },
  );

  it("paints a whole spread with every frame relative to it, white without a colour", () => {
    const [area] = spreadPaintAreas({ ...page, backgroundColor: undefined }, 7200, 3600);
    expect(area.background).toBe("#FFFFFF");
    expect(area.frames).toHaveLength(5);
    const { x, y, w, h } = area.frames[1].rect;
    expect([x, y, w, h].map(Math.round)).toEqual([3960, 360, 2880, 2880]);
  });
});
