import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import type { EmptySpreadProposal } from "../../layout";
import {
  fillerText,
  frameAtPoint,
  frameMenuItems,
  MAX_PAGE_PICKS,
  placeAtPointer,
  spreadCountsByPhoto,
  togglePick,
  usedLabel,
} from "./finder_rules";

describe("placing a panel at the pointer", () => {
  const view = { width: 1000, height: 800 };
  const panel = { width: 400, height: 460 };
  it.each([
    ["where the pointer is when it fits", { x: 100, y: 50 }, { left: 100, top: 50 }],
    ["inside the right and bottom edges", { x: 900, y: 700 }, { left: 588, top: 328 }],
    ["inside the left and top edges", { x: 2, y: -5 }, { left: 12, top: 12 }],
  ])("%s", (_name, point, expected) => {
    expect(placeAtPointer(point, panel, 12, view)).toEqual(expected);
  });
});

describe("page picks", () => {
  it("add and remove in pick order, and ignore one past the largest page", () => {
    expect(togglePick(["a", "b"], "c")).toEqual(["a", "b", "c"]);
    expect(togglePick(["a", "b", "c"], "b")).toEqual(["a", "c"]);
    const full = Array.from({ length: MAX_PAGE_PICKS }, (_, i) => `p${i}`);
    expect(MAX_PAGE_PICKS).toBe(10);
    expect(togglePick(full, "eleventh")).toEqual(full);
    expect(togglePick(full, "p3")).toHaveLength(9);
  });
});

describe("used photos", () => {
  it("counts the spreads a photo sits on, once per spread", () => {
    const doc = editorDocument(2);
    const [, first, second] = doc.spreads;
    first.frames[1] = { ...first.frames[1], photoId: "p0" };
    second.frames[0] = { ...second.frames[0], photoId: "p0" };
    const counts = spreadCountsByPhoto(doc.spreads);
    expect(counts.get("p0")).toBe(2);
    expect(counts.get("p1")).toBeUndefined();
    expect([0, 1, 3].map(usedLabel)).toEqual([null, "Used", "Used ×3"]);
  });
});

describe("the frame menu", () => {
  const doc = editorDocument(1);
  const [front, page] = doc.spreads;
  const labels = (spread: typeof page, frame: (typeof page.frames)[number]) =>
    frameMenuItems(spread, frame).map((item) => (item.checked ? `${item.label} ✓` : item.label));

  it("offers the page and the re-layout on a page spread, the current fit ticked", () => {
    expect(labels(page, page.frames[1])).toEqual([
      "Find a photo for this spot…",
      "Replace the right page…",
      "Fill ✓",
      "Fit",
      "Rotate left",
      "Rotate right",
      "Reset crop",
      "Remove & re-layout spread",
      "Remove, keep empty frame",
    ]);
    const fitted = { ...page.frames[0], crop: { ...page.frames[0].crop, fit: "fit" as const } };
    expect(labels(page, fitted)).toContain("Fit ✓");
    expect(labels(page, fitted)).toContain("Fill");
  });

  it("on a cover only removes the photo, and has no items for an empty frame", () => {
    expect(labels(front, front.frames[0])).toEqual([
      "Find a photo for this spot…",
      "Fill ✓",
      "Fit",
      "Rotate left",
      "Rotate right",
      "Reset crop",
      "Remove photo",
    ]);
    expect(frameMenuItems(page, { ...page.frames[0], photoId: null })).toEqual([]);
  });
});

describe("the frame under the pointer", () => {
  it("is found by the spread's own fractions, on either page", () => {
    const [, page] = editorDocument(1).spreads;
    expect(frameAtPoint(page, 0.25, 0.5)?.pageSide).toBe("left");
    expect(frameAtPoint(page, 0.75, 0.5)?.pageSide).toBe("right");
    expect(frameAtPoint({ ...page, frames: [page.frames[0]] }, 0.75, 0.5)).toBeNull();
  });
});

describe("the empty-page panel's words", () => {
  const photos: EmptySpreadProposal = {
    kind: "photos",
    photoIds: ["a", "b"],
    shape: "2 landscapes facing each other",
    moment: "First dance",
    why: "same_scene",
  };
  it.each<[string, EmptySpreadProposal, "page" | "spread", boolean, unknown]>([
    [
      "proposed photos for a spread, with their moment",
      photos,
      "spread",
      true,
      {
        title: "Fill this spread",
        tip: "Tip: this spread would work best with 2 landscapes facing each other from the first dance — from the same part of the day as its neighbours.",
        button: { action: "add", label: "Use these 2", photoIds: ["a", "b"] },
      },
    ],
    [
      "one proposed photo for a page, without a moment",
      {
        kind: "photos",
        photoIds: ["a"],
        shape: "one portrait",
        moment: null,
        why: "strongest_unplaced",
      },
      "page",
      false,
      {
        title: "We couldn't find the best fit",
        tip: "Tip: this page would work best with one portrait — the strongest photo you haven't placed yet.",
        button: { action: "add", label: "Use this photo", photoIds: ["a"] },
      },
    ],
    [
      "a re-layout",
      { kind: "relayout", photoCount: 3 },
      "page",
      true,
      {
        title: "Fill this page",
        tip: "Tip: every photo you selected is already in the album, but the facing page has 3. Re-lay this spread to share them across both pages.",
        button: { action: "relayout", label: "Re-lay this spread" },
      },
    ],
    [
      "borrowing, for a spread",
      { kind: "borrow", fromSpreadId: "s4", fromSpreadNumber: 4, photoCount: 6 },
      "spread",
      true,
      {
        title: "Fill this spread",
        tip: "Tip: every photo you selected is already in the album. Spread 4 has 6 — move one or two here, or remove this spread.",
        button: { action: "focus", label: "Go to spread 4", spreadId: "s4" },
      },
    ],
    [
      "borrowing, for a page",
      { kind: "borrow", fromSpreadId: "s4", fromSpreadNumber: 4, photoCount: 6 },
      "page",
      true,
      expect.objectContaining({
        tip: "Tip: every photo you selected is already in the album. Spread 4 has 6 — move one or two here.",
      }),
    ],
    [
      "nothing, for a spread",
      { kind: "none" },
      "spread",
      false,
      {
        title: "We couldn't find the best fit",
        tip: "Tip: add more photos to your selection, or remove this spread — a shorter album reads better than one with a blank spread.",
        button: null,
      },
    ],
    [
      "nothing, for a page",
      { kind: "none" },
      "page",
      false,
      expect.objectContaining({
        tip: "Tip: add more photos to your selection, or re-lay this spread.",
      }),
    ],
  ])("%s", (_name, proposal, mode, userMade, expected) => {
    expect(fillerText(proposal, mode, userMade)).toEqual(expected);
  });
});
