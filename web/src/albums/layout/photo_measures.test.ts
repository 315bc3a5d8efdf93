import { describe, expect, it } from "vitest";
import {
  faceOnGutter,
  faceOverflow,
  isDetailShot,
  normalisedScene,
  photoAspectRatio,
  photoImportance,
  sortPhotosChronologically,
  spreadPhotoIds,
  type LayoutPhoto,
} from "./photo_measures";
import { defaultCrop, type SpreadFrame } from "../model";

const photo = (fields: Partial<LayoutPhoto> = {}): LayoutPhoto => ({ photo_id: "p", ...fields });

describe("photo shape", () => {
  it.each([
    ["pixel size wins over the ratio", { width: 4000, height: 2000, aspect_ratio: 0.5 }, 2],
    ["ratio when a side is zero", { width: 4000, height: 0, aspect_ratio: 0.8 }, 0.8],
    ["portrait orientation", { orientation: "portrait" }, 2 / 3],
    ["square orientation", { orientation: "square" }, 1],
    ["anything else is landscape", { orientation: "panorama" }, 1.5],
    ["negative ratio is ignored", { aspect_ratio: -2 }, 1.5],
  ])("%s", (_name, fields, expected) => {
    expect(photoAspectRatio(photo(fields))).toBeCloseTo(expected, 10);
  });

  it("a missing photo counts as a landscape", () => {
    expect(photoAspectRatio(undefined)).toBe(1.5);
  });
});

describe("importance", () => {
  it.each([
    ["a hero", { hero: true, story_rank: 0 }, 1],
    ["defaults", {}, 0.1 + 0.25 + 0.14],
    ["top ranks are capped", { story_rank: 100, emotion_score: 100 }, 0.95],
    ["a detail shot is halved", { shot_type: "detail" }, (0.1 + 0.25 + 0.14) / 2],
    ["a faceless close-up is a detail", { shot_type: "closeup" }, (0.1 + 0.25 + 0.14) / 2],
    ["a close-up with a face is not", { shot_type: "closeup", face_count: 1 }, 0.49],
  ])("%s", (_name, fields, expected) => {
    expect(photoImportance(photo(fields))).toBeCloseTo(expected, 10);
  });

  it("tells a detail shot", () => {
    expect(isDetailShot(photo({ shot_type: "closeup", face_count: 2 }))).toBe(false);
    expect(isDetailShot(photo({ shot_type: "detail", face_count: 2 }))).toBe(true);
  });
});

it.each([
  ["  First  Dance ", "first_dance"],
  ["first-dance", "first_dance"],
  ["Ring -- exchange", "ring_exchange"],
  ["   ", null],
  [undefined, null],
])("scene %j normalises to %j", (scene, expected) => {
  expect(normalisedScene(photo({ scene }))).toBe(expected);
});

describe("faces", () => {
  // A 3:2 photo with one face in its left third.
  const withFace = photo({ aspect_ratio: 1.5, face_boxes: [{ x: 0.1, y: 0.3, w: 0.1, h: 0.2 }] });

  it.each([
    ["a slot of the same shape cuts nothing", 1.5, 0],
    // A 1:2 slot shows a third of the width: the face box (0.1 wide) still fits.
    ["a narrow slot still holds a small face", 0.5, 0],
  ])("%s", (_name, slotAspect, expected) => {
    expect(faceOverflow(withFace, slotAspect)).toBeCloseTo(expected, 10);
  });

  it("a face wider than the window overflows by the part cut off", () => {
    const wide = photo({ aspect_ratio: 1.5, face_boxes: [{ x: 0.2, y: 0.2, w: 0.6, h: 0.2 }] });
    // Window 0.3 / 1.5 = 0.2 wide: (0.6 - 0.2) / 0.6 cut.
    expect(faceOverflow(wide, 0.3)).toBeCloseTo(0.4 / 0.6, 10);
  });

  it("the primary face box stands in for an empty list", () => {
    const primary = photo({ face_boxes: [], primary_face_box: { x: 0.2, y: 0.2, w: 0.6, h: 0.2 } });
    expect(faceOverflow(primary, 0.3)).toBeGreaterThan(0);
    expect(faceOverflow(photo(), 0.3)).toBe(0);
  });

  it.each([
    ["a centred face sits on the spine", { x: 0.45, y: 0.3, w: 0.1, h: 0.2 }, true],
    ["a face at the side is clear of it", { x: 0.05, y: 0.3, w: 0.1, h: 0.2 }, false],
  ])("%s", (_name, box, expected) => {
    expect(faceOnGutter(photo({ aspect_ratio: 3, face_boxes: [box] }), 3)).toBe(expected);
  });
});

describe("story order", () => {
  const photos: LayoutPhoto[] = [
    { photo_id: "a", captured_at: "2026-05-01T15:00:00Z", sequence: 1 },
    { photo_id: "b", captured_at: "2026-05-01T14:00:00Z", sequence: 2 },
    { photo_id: "c", sequence: 0 },
    { photo_id: "d", captured_at: "not a date" },
    { photo_id: "e", captured_at: "2026-05-01T14:00:00Z", sequence: 1 },
  ];

  it.each([
    ["capture time first", ["a", "b"], ["b", "a"]],
    ["sequence when a time is missing", ["a", "c"], ["c", "a"]],
    ["sequence breaks a tie in time", ["b", "e"], ["e", "b"]],
    ["album order when nothing else tells", ["d", "a"], ["a", "d"]],
    ["duplicates are dropped", ["b", "b", "a"], ["b", "a"]],
    ["an unknown id counts as the first position", ["d", "x"], ["x", "d"]],
  ])("%s", (_name, ids, expected) => {
    expect(sortPhotosChronologically(ids, photos)).toEqual(expected);
  });
});

it("a spread's photos run left page, right page, cover, then frames without a side", () => {
  const frame = (photoId: string | null, pageSide?: SpreadFrame["pageSide"]): SpreadFrame => ({
    id: `f-${photoId}`,
    photoId,
    crop: defaultCrop(),
    role: "standard",
    pageSide,
  });
  const frames = [
    frame("loose"),
    frame("r1", "right"),
    frame("c", "cover"),
    frame("l1", "left"),
    frame(null, "left"),
    frame("r1", "right"),
    frame("l2", "left"),
  ];
  expect(spreadPhotoIds({ frames })).toEqual(["l1", "l2", "r1", "c", "loose"]);
});
