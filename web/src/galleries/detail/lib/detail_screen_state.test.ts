import { describe, expect, it } from "vitest";
import {
  INITIAL_DETAIL_SCREEN_STATE,
  detailScreenReducer,
  firstGalleryView,
  type DetailScreenAction,
  type DetailScreenState,
} from "./detail_screen_state";
import type { GalleryFile, GalleryView } from "./types";

function run(actions: DetailScreenAction[], from: Partial<DetailScreenState> = {}) {
  return actions.reduce(detailScreenReducer, { ...INITIAL_DETAIL_SCREEN_STATE, ...from });
}

const file = { file_name: "a.jpg", file_id: "f1" } as GalleryFile;
const busy: Partial<DetailScreenState> = {
  chosenView: "edited",
  mediaFilter: "video",
  sort: "captured",
  lightbox: { list: "grid", index: 3 },
  bulkMode: true,
  bulkIds: new Set(["f1", "f2"]),
  activityMode: true,
  notesOpen: true,
  drawerHeight: 240,
  pane: "settings",
  viewSetFor: "g1",
  columnRefresh: 4,
};

describe("the open gallery's screen state", () => {
  it("starts another gallery clean but keeps the sort, the column count and the dialog", () => {
    const state = run([{ type: "gallery-changed" }], { ...busy, dialog: { kind: "rename" } });
    expect(state).toMatchObject({
      chosenView: "all",
      mediaFilter: "all",
      lightbox: null,
      bulkMode: false,
      activityMode: false,
      notesOpen: false,
      drawerHeight: 0,
      pane: null,
      viewSetFor: null,
      sort: "captured",
      columnRefresh: 4,
      dialog: { kind: "rename" },
    });
    expect(state.bulkIds.size).toBe(0);
  });

  it("lets only a gallery's first detail pick its view", () => {
    const first = run([{ type: "first-detail", selectionId: "g1", view: "selected" }]);
    expect(first).toMatchObject({ chosenView: "selected", viewSetFor: "g1" });
    const later = run(
      [
        { type: "view-chosen", view: "all" },
        { type: "first-detail", selectionId: "g1", view: "edited" },
      ],
      first,
    );
    expect(later.chosenView).toBe("all");
    // Another gallery picks again, once the screen started it clean.
    const next = run(
      [{ type: "gallery-changed" }, { type: "first-detail", selectionId: "g2", view: "edited" }],
      later,
    );
    expect(next).toMatchObject({ chosenView: "edited", viewSetFor: "g2" });
  });

  it.each<[boolean, boolean, GalleryView]>([
    [true, true, "edited"],
    [true, false, "edited"],
    [false, true, "selected"],
    [false, false, "all"],
  ])("opens delivering %s with notes asked %s on %s", (deliveryMode, openNotes, view) => {
    expect(firstGalleryView("all", { deliveryMode, openNotes })).toBe(view);
  });

  it.each([
    // notes asked, notes there, delivered, activity asked → notes, activity, view
    [true, 2, false, false, true, false, "selected"],
    [true, 2, true, false, true, false, "edited"],
    [true, 0, false, false, false, false, "edited"],
    [false, 2, false, true, false, true, "edited"],
    [true, 2, false, true, true, true, "selected"],
    [false, 0, false, false, false, false, "edited"],
  ] as const)(
    "answers notes %s (%i notes, delivered %s) and activity %s: notes %s, activity %s, %s",
    (openNotes, noteCount, delivered, openActivity, notesOpen, activityMode, view) => {
      const state = run(
        [{ type: "open-requests", openNotes, noteCount, delivered, openActivity }],
        { chosenView: "edited" },
      );
      expect(state).toMatchObject({ notesOpen, activityMode, chosenView: view });
    },
  );

  it("keeps the same state when the frame asked for nothing, so the screen is not drawn again", () => {
    const before = run([], busy);
    const after = detailScreenReducer(before, {
      type: "open-requests",
      openNotes: false,
      noteCount: 3,
      delivered: false,
      openActivity: false,
    });
    expect(after).toBe(before);
  });

  it("closes the lightbox and leaves bulk selection when another view is chosen", () => {
    const state = run([{ type: "view-chosen", view: "selected" }], busy);
    expect(state).toMatchObject({ chosenView: "selected", lightbox: null, bulkMode: false });
    expect(state.bulkIds.size).toBe(0);
    expect(state).toMatchObject({ mediaFilter: "video", sort: "captured", notesOpen: true });
  });

  it.each<[string, DetailScreenAction[], boolean, string[]]>([
    ["select files starts empty", [{ type: "bulk-start" }], true, []],
    [
      "select all takes the ids given",
      [{ type: "bulk-select-all", fileIds: ["a", "b"] }],
      true,
      ["a", "b"],
    ],
    [
      "a tile toggles in and out without entering bulk mode",
      [
        { type: "bulk-toggle", fileId: "a", enterBulk: false },
        { type: "bulk-toggle", fileId: "b", enterBulk: false },
        { type: "bulk-toggle", fileId: "a", enterBulk: false },
      ],
      false,
      ["b"],
    ],
    [
      "the tile menu enters bulk mode",
      [{ type: "bulk-toggle", fileId: "a", enterBulk: true }],
      true,
      ["a"],
    ],
    [
      "the tile menu enters bulk mode for a file without id, choosing nothing",
      [{ type: "bulk-toggle", fileId: undefined, enterBulk: true }],
      true,
      [],
    ],
    [
      "clear keeps bulk mode",
      [{ type: "bulk-select-all", fileIds: ["a"] }, { type: "bulk-clear" }],
      true,
      [],
    ],
    [
      "done leaves it",
      [{ type: "bulk-select-all", fileIds: ["a"] }, { type: "bulk-leave" }],
      false,
      [],
    ],
  ])("bulk selection: %s", (_, actions, bulkMode, ids) => {
    const state = run(actions);
    expect(state.bulkMode).toBe(bulkMode);
    expect([...state.bulkIds].sort()).toEqual(ids);
  });

  it("leaves the state alone for a tile without id outside the tile menu", () => {
    const before = run([{ type: "bulk-select-all", fileIds: ["a"] }]);
    expect(
      detailScreenReducer(before, { type: "bulk-toggle", fileId: null, enterBulk: false }),
    ).toBe(before);
  });

  it("never changes a bulk selection in place", () => {
    const before = run([{ type: "bulk-select-all", fileIds: ["a"] }]);
    const ids = before.bulkIds;
    run([{ type: "bulk-toggle", fileId: "b", enterBulk: false }], before);
    expect([...ids]).toEqual(["a"]);
  });

  it.each<[string, DetailScreenAction, Partial<DetailScreenState>]>([
    [
      "activity closes the notes",
      { type: "show-activity" },
      { activityMode: true, notesOpen: false },
    ],
    ["notes close the activity", { type: "show-notes" }, { activityMode: false, notesOpen: true }],
    ["the activity closes", { type: "close-activity" }, { activityMode: false, notesOpen: true }],
    ["the notes close", { type: "close-notes" }, { activityMode: true, notesOpen: false }],
    [
      "settings in the pane close both panels",
      { type: "open-settings", inPane: true },
      { activityMode: false, notesOpen: false, pane: "settings" },
    ],
    [
      "settings in the caller's screen keep the pane",
      { type: "open-settings", inPane: false },
      { activityMode: false, notesOpen: false, pane: "designer" },
    ],
  ])("%s", (_, action, expected) => {
    const state = run([action], { activityMode: true, notesOpen: true, pane: "designer" });
    expect(state).toMatchObject(expected);
  });

  it("holds the dialog, menu, lightbox and drawer asked for, and counts column refreshes", () => {
    const state = run([
      { type: "dialog", dialog: { kind: "remove-one", file } },
      { type: "menu", menu: { x: 4, y: 5, file } },
      { type: "lightbox", at: { list: "extra", index: 1 } },
      { type: "drawer-height", height: 120 },
      { type: "media-filter", filter: "photo" },
      { type: "sort", sort: "captured" },
      { type: "column-refresh" },
      { type: "column-refresh" },
    ]);
    expect(state).toMatchObject({
      dialog: { kind: "remove-one", file },
      menu: { x: 4, y: 5, file },
      lightbox: { list: "extra", index: 1 },
      drawerHeight: 120,
      mediaFilter: "photo",
      sort: "captured",
      columnRefresh: 2,
    });
  });
});
