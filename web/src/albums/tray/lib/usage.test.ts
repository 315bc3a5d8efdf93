import { describe, expect, it } from "vitest";
import { editorDocument, editorPhoto } from "../../editor/fixtures";
import { spreadCountsByPhoto, trayPhotoTitle, trayStatus, usageBadge } from "./usage";

describe("photo usage", () => {
  it("counts the spreads a photo is on, once per spread", () => {
    const doc = editorDocument(2, 1);
    const [first, second] = doc.spreads.slice(1, 3);
    // The same photo twice on one spread and once on another.
    second.frames[0].photoId = "p0";
    first.frames[1].photoId = "p0";
    const counts = spreadCountsByPhoto(doc);
    expect(counts.get("p0")).toBe(2);
    expect(counts.get("p3")).toBe(1);
    expect(counts.get("p5")).toBeUndefined();
  });

  it.each([
    [0, null],
    [1, "✓"],
    [3, "×3"],
  ])("%i spreads read %s", (spreads, badge) => {
    expect(usageBadge(spreads)).toBe(badge);
  });

  const selected = new Set(["p1"]);
  it.each([
    [{}, 1, "p1.jpg — Used on 1 spread"],
    [{ hero: true }, 2, "p1.jpg — AI-picked hero shot — Used on 2 spreads"],
    [{}, 0, "p1.jpg — Not in the album yet"],
    [
      { photo_id: "p9", file_name: "p9.jpg" },
      0,
      "p9.jpg — Not in the album yet — From the rest of the collection",
    ],
  ])("titles %o on %i spreads", (fields, spreads, title) => {
    expect(trayPhotoTitle({ ...editorPhoto("p1", 1), ...fields }, spreads, selected)).toBe(title);
  });

  it.each([
    [3, "3 unplaced", "3 selected photos aren't in the album yet"],
    [0, "All placed ✓", "Every selected photo is placed"],
  ])("%i unplaced", (count, text, title) => {
    expect(trayStatus(count)).toEqual({ text, title });
  });
});
