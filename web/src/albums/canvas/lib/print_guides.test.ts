import { describe, expect, it } from "vitest";
import {
  defaultCrop,
  type AlbumPhoto,
  type AlbumSpread,
  type FrameCrop,
  type Rect,
} from "../../model";
import { faceTrimIssues, printGuideRects } from "./print_guides";

describe("printGuideRects", () => {
  it.each([
    [
      "a 12×12 spread",
      12,
      12,
      false,
      {
        trimX: 0.125 / 24,
        trimY: 0.125 / 12,
        safeX: 0.375 / 24,
        safeY: 0.375 / 12,
        gutterHalf: 0.375 / 24,
      },
    ],
    [
      "a 10×8 cover",
      10,
      8,
      true,
      { trimX: 0.0125, trimY: 0.125 / 8, safeX: 0.0375, safeY: 0.375 / 8, gutterHalf: 0 },
    ],
  ])("measures %s", (_, width, height, single, expected) => {
    const guides = printGuideRects(width, height, single);
    for (const [key, value] of Object.entries(expected)) {
      expect(guides[key as keyof typeof guides]).toBeCloseTo(value, 8);
    }
  });
});

// A square photo in a square frame shows whole, so face boxes map straight onto the frame.
const photo = (faces: Rect[], fields: Partial<AlbumPhoto> = {}): AlbumPhoto => ({
  photo_id: "p1",
  event_id: "e",
  event_name: "E",
  event_sort_order: 0,
  file_name: "p1.jpg",
  file_type: "image/jpeg",
  aspect_ratio: 1,
  client_selected: true,
  analysis_status: "done",
  face_boxes: faces,
  ...fields,
});

// On a 12×12 album the spread is twice as wide as high: a 0.5 × 1 frame is square on screen.
const spreadWith = (bounds: Rect, crop: Partial<FrameCrop> = {}, cover = false): AlbumSpread => ({
  id: "s1",
  layout: "custom",
  ...(cover ? { isCover: true } : {}),
  frames: [
    {
      id: "f1",
      photoId: "p1",
      crop: { ...defaultCrop(), ...crop },
      role: "hero",
      pageSide: "left",
      bounds,
    },
  ],
});

const leftPage = { x: 0, y: 0, w: 0.5, h: 1 };
const centreFace = { x: 0.4, y: 0.4, w: 0.2, h: 0.2 };
const rightEdgeFace = { x: 0.9, y: 0.4, w: 0.1, h: 0.2 };
const leftEdgeFace = { x: 0, y: 0.4, w: 0.05, h: 0.2 };

describe("faceTrimIssues", () => {
  it.each<[string, AlbumSpread, Rect[], string[]]>([
    ["a face in the middle of a page is safe", spreadWith(leftPage), [centreFace], []],
    ["a face at the spine falls in the gutter", spreadWith(leftPage), [rightEdgeFace], ["gutter"]],
    ["a face at the outer edge is near the trim", spreadWith(leftPage), [leftEdgeFace], ["trim"]],
    [
      "a face panned out of the window is skipped",
      spreadWith({ x: 0, y: 0, w: 0.5, h: 0.5 }, { panY: 0 }),
      [{ x: 0.4, y: 0.8, w: 0.2, h: 0.1 }],
      [],
    ],
    ["a rotated photo never counts", spreadWith(leftPage, { rotation: 90 }), [rightEdgeFace], []],
    ["a fitted photo never counts", spreadWith(leftPage, { fit: "fit" }), [rightEdgeFace], []],
    ["covers have none", spreadWith(leftPage, {}, true), [rightEdgeFace], []],
  ])("%s", (_, spread, faces, reasons) => {
    const photos = new Map([["p1", photo(faces)]]);
    expect(faceTrimIssues(spread, photos, 12, 12).map((issue) => issue.reason)).toEqual(reasons);
  });

  it("maps the face through the zoom onto the spread", () => {
    // Zoom 2 shows the middle half of the photo: its centre face fills the middle of the frame.
    const photos = new Map([["p1", photo([{ x: 0.45, y: 0.45, w: 0.1, h: 0.1 }])]]);
    const [issue] = faceTrimIssues(spreadWith(leftPage, { zoom: 2 }), photos, 12, 12).concat(
      faceTrimIssues(spreadWith({ x: 0.25, y: 0, w: 0.5, h: 1 }, { zoom: 2 }), photos, 12, 12),
    );
    expect(issue.reason).toBe("gutter");
    expect(issue.box.x).toBeCloseTo(0.25 + 0.4 * 0.5, 6);
    expect(issue.box.w).toBeCloseTo(0.2 * 0.5, 6);
  });

  it("falls back to the primary face box", () => {
    const photos = new Map([
      ["p1", photo([], { face_boxes: undefined, primary_face_box: rightEdgeFace })],
    ]);
    expect(faceTrimIssues(spreadWith(leftPage), photos, 12, 12)).toHaveLength(1);
  });
});
