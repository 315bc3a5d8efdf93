// Runs under several time zones: the short date and time are read in local time.
import {
  clientSelectedFileNames,
  deliveredFileCount,
  hasClientSelections,
  isSelectionSubmitted,
  likedFileNames,
  likesByEmail,
  needsSelectionUploadCheck,
  selectionStatusLine,
  selectionsByEmail,
  type GalleryFacts,
} from "./selection_facts";

const pendingByEmail: GalleryFacts = {
  selection_status: "pending",
  selected_count: 0,
  selection_by_email: [
    { email: "a@x.test", selected_file_names: ["a.jpg", "b.jpg", "a.jpg"] },
    { email: "b@x.test", selected_file_names: [] },
  ],
};

const submitted = (extra: GalleryFacts = {}): GalleryFacts => ({
  selection_status: "ready",
  selection_submitted_at: "2027-03-01T10:00:00Z",
  files: [
    { file_name: "a.jpg", selected: true },
    { file_name: "b.jpg", selected: true },
    { file_name: "c.jpg" },
  ],
  ...extra,
});

describe("gallery selection facts", () => {
  it.each([
    ["new", null, false],
    ["pending", "2027-01-01", true],
    ["ready", null, true],
    ["edited", null, true],
    ["delivered", undefined, true],
  ])("status %s submitted at %s: %s", (status, at, result) => {
    expect(isSelectionSubmitted(status, at)).toBe(result);
  });

  it("reads selections by e-mail when nothing is flagged", () => {
    expect(hasClientSelections(pendingByEmail)).toBe(true);
    expect(clientSelectedFileNames(pendingByEmail)).toEqual(["a.jpg", "b.jpg"]);
    expect(selectionsByEmail(pendingByEmail)).toEqual([
      { email: "a@x.test", fileNames: ["a.jpg", "b.jpg"] },
    ]);
    expect(clientSelectedFileNames({ selection_status: "new" })).toEqual([]);
  });

  it("reads likes in first-seen order", () => {
    const gallery: GalleryFacts = {
      liked_by_email: [
        { email: "a", liked_file_names: ["x.jpg", "y.jpg"] },
        { email: "b", liked_file_names: ["y.jpg", "z.jpg"] },
        { email: "c", liked_file_names: [] },
      ],
    };
    expect(likedFileNames(gallery)).toEqual(["x.jpg", "y.jpg", "z.jpg"]);
    expect(likesByEmail(gallery).map((e) => e.email)).toEqual(["a", "b"]);
  });

  it.each([
    [[], "12", 5, 12],
    [[], "abc", 5, 5],
    [[], -1, 5, 5],
    [[], "", undefined, 0],
    [[{}, {}], "12", 5, 2],
  ])("delivered count of %j, %s, fallback %s is %s", (files, total, fallback, count) => {
    expect(deliveredFileCount(files, total, fallback)).toBe(count);
  });

  it.each([
    ["before any delivery", submitted(), [{ name: "A.JPG" }], true],
    [
      "delivered names all selected",
      submitted({ total_files_delivered: 3 }),
      [{ name: "A.JPG" }, { name: "b.jpg" }],
      false,
    ],
    [
      "a name outside the selection",
      submitted({ total_files_delivered: 3 }),
      [{ name: "c2.jpg" }],
      true,
    ],
    ["no files given", submitted({ selection_status: "edited" }), [], false],
    ["no selections", { selection_status: "new" }, [{ name: "a.jpg" }], false],
  ] as [string, GalleryFacts, { name: string }[], boolean][])(
    "selection check %s",
    (_, gallery, files, result) => {
      expect(needsSelectionUploadCheck(gallery, files)).toBe(result);
    },
  );

  it.each([
    [
      "delivered",
      {
        selection_status: "delivered",
        edited_files: [{ file_name: "a.jpg" }],
        total_file_size: "3.1 MB",
        delivered_at: new Date(2027, 2, 5, 15, 7).toISOString(),
      },
      "1 file · 3.1 MB · Delivered Mar 5 at 3:07 PM",
    ],
    [
      "edited",
      { selection_status: "edited", total_files_delivered: 4 },
      "4 files edited · Ready to publish",
    ],
    ["empty", { selection_status: "new", total_photos: 0 }, "No photos yet"],
    ["waiting", { selection_status: "new", total_photos: 40 }, "40 photos · Waiting for selection"],
    [
      "selected with limit",
      { selection_status: "ready", selected_count: 7, total_photos: 120, selection_limit: 50 },
      "7 of 120 selected · limit 50",
    ],
    ["selected by names", { ...pendingByEmail, total_photos: 9 }, "2 of 9 selected"],
  ] as [string, GalleryFacts, string][])("status line: %s", (_, gallery, line) => {
    expect(selectionStatusLine(gallery)).toBe(line);
  });

  it("counts the caller's edited files when the gallery has none listed", () => {
    expect(selectionStatusLine({ selection_status: "edited" }, 1)).toBe(
      "1 file edited · Ready to publish",
    );
  });
});
