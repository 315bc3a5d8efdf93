import { describe, expect, it } from "vitest";
import { editorActionPhotoContext, photoRelationshipType } from "./actions";

describe("relationship of a photo's subjects", () => {
  it.each([
    [{}, "no_subject"],
    [{ face_count: 1 }, "solo_subject"],
    [{ face_count: 2 }, "couple_formal"],
    [{ face_count: 2, faces_direction: "mixed", emotion_score: 79 }, "couple_formal"],
    [{ face_count: 2, faces_direction: "mixed", emotion_score: 80 }, "couple_intimate"],
    [{ face_count: 3 }, "family"],
    [{ face_count: 7 }, "family"],
    [{ face_count: 8 }, "crowd"],
  ])("%j is %s", (photo, expected) => {
    expect(photoRelationshipType(photo)).toBe(expected);
  });
});

it("a record's photo context is absent without a photo, style included", () => {
  expect(editorActionPhotoContext(null, "classic")).toEqual({});
  expect(editorActionPhotoContext({ photo_id: "p1", scene: "Vows" }, "classic")).toEqual({
    photo_id: "p1",
    photo_scene: "Vows",
    photo_relationship_type: "no_subject",
    wedding_style: "classic",
  });
  expect(editorActionPhotoContext({ photo_id: "p1" })).toEqual({
    photo_id: "p1",
    photo_relationship_type: "no_subject",
  });
});
