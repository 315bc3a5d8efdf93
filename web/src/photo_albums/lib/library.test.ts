import {
  bulkDeleteQuestion,
  formatAlbumDate,
  libraryEmptyState,
  photobookCount,
  rangePercent,
  toggledAlbum,
} from "./library";

it.each([
  [50, 8, 200, "21.875%"],
  [0, 8, 200, "0%"],
  [500, 8, 200, "100%"],
  [5, 10, 10, "0%"],
])("the range fill of %d between %d and %d is %s", (value, min, max, want) => {
  expect(rangePercent(value, min, max)).toBe(want);
});

it.each([
  ["2026-03-05T12:00:00Z", "Mar 5, 2026"],
  ["not a date", ""],
  [null, ""],
])("dates %j as %j", (text, want) => expect(formatAlbumDate(text)).toBe(want));

it.each([
  [1, "1 photobook"],
  [2, "2 photobooks"],
])("counts %d as %j", (n, want) => expect(photobookCount(n)).toBe(want));

it.each([
  [
    { filtered: false, error: null },
    "No photobooks yet",
    "Create one here, or from a gallery or booking.",
    true,
  ],
  [{ filtered: true, error: null }, "No matches", "Try a different search term or filter.", false],
  [{ filtered: false, error: "Offline" }, "No photobooks yet", "Offline", false],
])("the empty library for %j", (state, title, description, showCreate) => {
  expect(libraryEmptyState(state)).toEqual({ title, description, showCreate });
});

it.each([
  [1, "Delete 1 photobook?", "Delete the 1 photobook you selected?"],
  [3, "Delete 3 photobooks?", "Delete the 3 photobooks you selected?"],
])("asks before deleting %i selected photobooks", (count, title, opening) => {
  const question = bulkDeleteQuestion(count);
  expect(question.title).toBe(title);
  expect(question.body).toBe(
    `${opening} This can't be undone. The original photos won't be affected.`,
  );
});

it.each([
  [[], "a", ["a"]],
  [["a", "b"], "a", ["b"]],
  [["b"], "c", ["b", "c"]],
])("pressing %s's card %j in selection mode selects %j", (before, id, after) => {
  expect(toggledAlbum(before, id)).toEqual(after);
});
