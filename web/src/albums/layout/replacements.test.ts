import { describe, expect, it } from "vitest";
import { replacementSuggestions, spreadIdFor } from "./replacements";
import { editorDocument, editorPhoto } from "../editor/fixtures";
import type { AlbumDocument, AlbumSpread } from "../model";

describe("the spread a comment is about", () => {
  const spreads = [
    { id: "front", isCover: true },
    { id: "a" },
    { id: "b" },
    { id: "c" },
    { id: "back", isCover: true, pageRole: "back-cover" },
  ] as AlbumSpread[];

  it.each([
    ["index -1 is the front cover", { spread_index: -1 }, "front"],
    ["the key cover is the front cover", { spread_key: "cover", spread_index: 3 }, "front"],
    ["a key that names a spread wins over the index", { spread_key: "a", spread_index: 2 }, "a"],
    ["an index counts page spreads only", { spread_index: 2 }, "c"],
    ["an unknown key falls back to the index", { spread_key: "gone", spread_index: 0 }, "a"],
    ["an index past the end", { spread_index: 3 }, null],
    ["nothing to go by", {}, null],
  ])("%s", (_name, comment, expected) => {
    expect(spreadIdFor(spreads, comment)).toBe(expected);
  });
});

describe("replacement candidates", () => {
  // p0 sits on s1 with p1; the candidates are the other selected photos.
  function album(extra: Partial<AlbumDocument> = {}): AlbumDocument {
    const doc = editorDocument(2);
    const at = (minutes: number) => new Date(Date.UTC(2026, 5, 6, 12, minutes)).toISOString();
    const photos: AlbumDocument["photos"] = doc.photos.map((photo, i) => ({
      ...photo,
      captured_at: at(i === 0 ? 0 : 120),
      scene: "",
      aspect_ratio: 1.5,
      story_rank: 0,
      emotion_score: 0,
    }));
    photos.push(
      { ...editorPhoto("near", 50), captured_at: at(15), aspect_ratio: 1.5, scene: "" },
      { ...editorPhoto("far", 51), captured_at: at(60), aspect_ratio: 1.5, scene: "" },
    );
    return {
      ...doc,
      photos,
      selectedPhotoIds: photos.map((photo) => photo.photo_id),
      ...extra,
    };
  }

  it("gain half a point for a photo taken 15 minutes later, nothing for one an hour later", () => {
    const doc = album();
    const scores = new Map(
      replacementSuggestions(doc, "s1", "p0", 100).map((entry) => [
        entry.photo.photo_id,
        entry.score,
      ]),
    );
    expect(scores.get("near")! - scores.get("far")!).toBeCloseTo(0.5, 10);
  });

  it("leave out the photo itself, its spread's photos, hidden and unselected photos", () => {
    const doc = album();
    doc.photos = doc.photos.map((photo) =>
      photo.photo_id === "near" ? { ...photo, hidden: true } : photo,
    );
    doc.selectedPhotoIds = doc.selectedPhotoIds.filter((id) => id !== "far");
    const ids = replacementSuggestions(doc, "s1", "p0", 100).map((entry) => entry.photo.photo_id);
    expect(ids).not.toContain("p0");
    expect(ids).not.toContain("p1");
    expect(ids).not.toContain("near");
    expect(ids).not.toContain("far");
    expect(ids.length).toBeGreaterThan(0);
  });

  it("prefer unplaced photos of the same moment and shape, with reasons", () => {
    const doc = album();
    doc.photos = doc.photos.map((photo) =>
      photo.photo_id === "p0" || photo.photo_id === "far"
        ? { ...photo, scene: " Vows ", face_count: 2 }
        : photo,
    );
    const [best] = replacementSuggestions(doc, "s1", "p0");
    expect(best.photo.photo_id).toBe("far");
    expect(best.reasons).toEqual(["unplaced", "same_moment", "same_shape", "similar_people"]);
    expect(replacementSuggestions(doc, "s1", "p0")).toHaveLength(3);
  });

  it("have none for an unknown photo or spread", () => {
    expect(replacementSuggestions(album(), "nope", "p0")).toEqual([]);
    expect(replacementSuggestions(album(), "s1", "nope")).toEqual([]);
  });
});
