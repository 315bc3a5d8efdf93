import { describe, expect, it } from "vitest";
import {
  defaultGalleryView,
  filesForGalleryView,
  clientSelectionTest,
  galleryStatusLine,
  galleryViewChoices,
  galleryViewFiles,
  galleryViewToggle,
  sortGalleryFiles,
  sortedGalleryFiles,
} from "./gallery_view";
import type { GalleryDetail, GalleryFile, GalleryView } from "./types";

const file = (name: string, extra: Partial<GalleryFile> = {}): GalleryFile => ({
  file_id: name,
  file_name: name,
  storage_key: `k/${name}`,
  ...extra,
});

function gallery(extra: Partial<GalleryDetail> = {}): GalleryDetail {
  return {
    _id: "g1",
    booking_id: "b1",
    booking_code: "NL-1",
    booking_name: "Maria — Wedding",
    client_name: "Maria",
    client_avatar_url: null,
    selection_status: "pending",
    selection_limit: 0,
    selection_locked: false,
    color_theme: null,
    total_photos: 0,
    selected_count: 0,
    delivered_at: "",
    selection_submitted_at: null,
    skipped_count: 0,
    files: [],
    ...extra,
  };
}

const names = (files: GalleryFile[]) => files.map((f) => f.file_name);
const nobodyPicked = () => false;

describe("sorting gallery files", () => {
  it("orders names naturally, ignoring case and accents", () => {
    const files = ["IMG_10.jpg", "img_2.jpg", "Élan.jpg", "alpha.jpg", "IMG_1.jpg"].map((n) =>
      file(n),
    );
    expect(names(sortGalleryFiles(files, "name", nobodyPicked))).toEqual([
      "alpha.jpg",
      "Élan.jpg",
      "IMG_1.jpg",
      "img_2.jpg",
      "IMG_10.jpg",
    ]);
  });

  it("puts client picks first, then files with a capture time, then the rest by name", () => {
    const files = [
      file("IMG_10.jpg", { captured_at: "2026-01-01T10:00:00Z" }),
      file("IMG_2.jpg", { captured_at: "2026-01-01T10:00:00Z" }),
      file("IMG_3.jpg", { captured_at: null }),
      file("IMG_1.jpg", { captured_at: "not a date" }),
      file("IMG_9.jpg", { captured_at: "2026-01-01T09:00:00Z" }),
      file("IMG_50.jpg", { captured_at: "2026-01-01T12:00:00Z", selected: true }),
    ];
    const picked = (f: GalleryFile) => f.selected === true;
    expect(names(sortGalleryFiles(files, "captured", picked))).toEqual([
      "IMG_50.jpg",
      "IMG_9.jpg",
      "IMG_2.jpg",
      "IMG_10.jpg",
      "IMG_1.jpg",
      "IMG_3.jpg",
    ]);
  });

  it("keeps the original order of equal names", () => {
    const files = [file("a.jpg", { file_id: "1" }), file("A.jpg", { file_id: "2" })];
    expect(sortGalleryFiles(files, "name", nobodyPicked).map((f) => f.file_id)).toEqual(["1", "2"]);
  });
});

describe("remembered views and orders", () => {
  it("gives the same list again for the same gallery copy, view and order", () => {
    const g = gallery({
      selection_status: "ready",
      files: [file("IMG_10.jpg"), file("IMG_2.jpg", { selected: true }), file("IMG_1.jpg")],
    });
    const picked = clientSelectionTest(g);
    expect(clientSelectionTest(g)).toBe(picked);
    const all = galleryViewFiles(g, "all");
    expect(galleryViewFiles(g, "all")).toBe(all);
    expect(names(galleryViewFiles(g, "selected"))).toEqual(["IMG_2.jpg"]);

    const byName = sortedGalleryFiles(all, "name", picked);
    expect(names(byName)).toEqual(["IMG_2.jpg", "IMG_1.jpg", "IMG_10.jpg"]);
    const byTime = sortedGalleryFiles(all, "captured", picked);
    expect(sortedGalleryFiles(all, "name", picked)).toBe(byName);
    expect(sortedGalleryFiles(all, "captured", picked)).toBe(byTime);
  });

  it("sorts again for a fresh copy of the gallery, whose picks may differ", () => {
    const files = [file("b.jpg"), file("a.jpg")];
    const before = gallery({ files });
    const after = gallery({
      selected_count: 1,
      files: [file("b.jpg", { selected: true }), file("a.jpg")],
    });
    expect(names(sortedGalleryFiles(files, "name", clientSelectionTest(before)))).toEqual([
      "a.jpg",
      "b.jpg",
    ]);
    expect(names(sortedGalleryFiles(after.files, "name", clientSelectionTest(after)))).toEqual([
      "b.jpg",
      "a.jpg",
    ]);
    // The same file list with the fresh copy's picks is not served the older order.
    expect(names(sortedGalleryFiles(files, "name", (f) => f.file_name === "b.jpg"))).toEqual([
      "b.jpg",
      "a.jpg",
    ]);
  });
});

describe("gallery views", () => {
  it.each([
    ["delivered", [file("a.jpg")], ["all", "selected", "edited"]],
    ["edited", [file("a.jpg")], ["all", "selected", "edited"]],
    ["pending", [file("a.jpg")], ["all", "selected"]],
    ["delivered", [], []],
  ] as const)("status %s with %j offers %j", (status, files, choices) => {
    const g = gallery({ selection_status: status, files: [...files] });
    expect(galleryViewChoices(g).map((c) => c.value)).toEqual(choices);
  });

  it("opens a gallery with only edited files on the edited view, without a toggle", () => {
    const g = gallery({ selection_status: "pending", edited_files: [file("e.jpg")] });
    expect(galleryViewChoices(g)).toEqual([]);
    expect(galleryViewToggle(g, "all")).toBe("edited");
    expect(galleryViewToggle(gallery(), "selected")).toBe("all");
  });

  it("falls back to the first choice for a view not offered", () => {
    expect(galleryViewToggle(gallery({ files: [file("a.jpg")] }), "edited")).toBe("all");
  });

  it.each([
    [{ selection_status: "delivered" }, "edited"],
    [{ selection_status: "edited" }, "edited"],
    [{ selection_status: "ready" }, "selected"],
    [{ selection_status: "pending", selected_count: 2 }, "selected"],
    [{ selection_status: "new" }, "all"],
  ] as const)("%j opens on %s", (fields, view) => {
    expect(defaultGalleryView(gallery({ ...fields, files: [file("a.jpg")] }))).toBe(view);
  });

  it("shows the client's picks in the selected view and edits as selected", () => {
    const g = gallery({
      selection_status: "ready",
      files: [file("a.jpg", { selected: true }), file("b.jpg")],
      edited_files: [file("a_edit.jpg")],
    });
    expect(names(filesForGalleryView(g, "selected"))).toEqual(["a.jpg"]);
    expect(filesForGalleryView(g, "edited")).toEqual([{ ...file("a_edit.jpg"), selected: true }]);
  });

  it.each<[Partial<GalleryDetail>, GalleryView, string]>([
    [{ selection_status: "pending" }, "edited", "No edits yet"],
    [{ selection_status: "pending", edited_files: [file("e")] }, "edited", "1 file edited"],
    [{ selection_status: "ready", files: [file("a")] }, "selected", "Nothing selected yet"],
    [{ selection_status: "delivered", files: [] }, "all", "No photos"],
    [{ selection_status: "delivered", files: [file("a"), file("b")] }, "all", "2 photos"],
  ])("status line of %j in the %s view is %j", (fields, view, line) => {
    const g = gallery(fields);
    expect(galleryStatusLine(g, view, filesForGalleryView(g, view))).toBe(line);
  });
});
