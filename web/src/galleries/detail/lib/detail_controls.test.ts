import { describe, expect, it } from "vitest";
import { normalizeFileName } from "../../../upload";
import {
  coverStorageKey,
  emptyGridText,
  notedFileNames,
  publishControl,
  tileCoverAction,
} from "./detail_controls";
import type { GalleryDetail, GalleryView } from "./types";

describe("the open gallery's controls", () => {
  it.each([
    ["edited", true, "publish"],
    ["edited", false, null],
    ["delivered", true, "unpublish"],
    ["delivered", false, "unpublish"],
    ["pending", true, null],
    ["ready", true, null],
  ] as const)("status %s, own %s: %s", (status, own, control) => {
    expect(publishControl(status, own)).toBe(control);
  });

  it.each<[GalleryView, string, string | null, string | null, string | null]>([
    ["edited", "delivered", "k1", "k1", "view"],
    ["edited", "delivered", "k2", "k1", "set"],
    ["edited", "delivered", "k2", null, "set"],
    ["all", "delivered", "k1", "k1", null],
    ["edited", "pending", "k1", "k1", null],
  ])(
    "a tile in the %s view of a %s gallery (%s, cover %s): %s",
    (view, status, key, cover, action) => {
      expect(tileCoverAction(view, status, key, cover)).toBe(action);
    },
  );

  it.each<[GalleryView, string, string]>([
    ["edited", "No edits yet", "Finished files you deliver show here."],
    ["selected", "Nothing selected yet", "Photos you upload to this gallery show here."],
    ["all", "No photos yet", "Photos you upload to this gallery show here."],
  ])("an empty %s view says %s", (view, title, description) => {
    expect(emptyGridText(view)).toEqual({ title, description });
  });

  it("marks the files with a written note, by their normalised names", () => {
    const detail = {
      selection_by_email: [
        {
          email: "a@x",
          file_notes: [
            { file_name: "IMG_1.JPG", note: "brighter" },
            { file_name: "IMG_2.jpg", note: "   " },
          ],
        },
        { email: "b@x", file_notes: null },
        { email: "c@x", file_notes: [{ file_name: "img_3.jpg", note: "crop" }] },
      ],
    } as unknown as GalleryDetail;
    expect(notedFileNames(detail)).toEqual(
      new Set([normalizeFileName("IMG_1.JPG"), normalizeFileName("img_3.jpg")]),
    );
    expect(notedFileNames(null).size).toBe(0);
  });

  it.each([
    [{ album_cover: { storage_key: "a" }, cover_storage_key: "b" }, "a"],
    [{ album_cover: null, cover_storage_key: "b" }, "b"],
    [{}, null],
  ])("reads the cover key of %j as %s", (detail, key) => {
    expect(coverStorageKey(detail as GalleryDetail)).toBe(key);
  });
});
