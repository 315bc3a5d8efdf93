import { describe, expect, it } from "vitest";
import { INITIAL_STORED_STATE, storedReducer } from "./stored_selection";
import { EMPTY_UPLOAD_SELECTION } from "./upload_selection";

describe("the stored upload choices", () => {
  it.each([
    ["nothing stored", null, null, null, { skipConfirm: false, watermark: true }],
    ["the user opted out of the question", true, null, null, { skipConfirm: true }],
    ["a value that is not a yes", "true", 0, null, { skipConfirm: false, watermark: true }],
    ["the watermark switched off", null, false, null, { watermark: false }],
    [
      "a stored selection",
      null,
      null,
      { selectedEventId: "g-1", uploadType: "edited" },
      { selection: { ...EMPTY_UPLOAD_SELECTION, selectedEventId: "g-1", uploadType: "edited" } },
    ],
    ["an unreadable selection", null, null, "garbage", { selection: EMPTY_UPLOAD_SELECTION }],
  ])("read at start: %s", (_, skipConfirm, watermark, selection, expected) => {
    const state = storedReducer(INITIAL_STORED_STATE, {
      type: "restored",
      skipConfirm,
      watermark,
      selection,
    });
    expect(state).toMatchObject({ restored: true, ...expected });
  });

  it("keeps the same record when the same galleries load again", () => {
    const collections = [{ _id: "g-1", title: "Ceremony" }];
    const loaded = storedReducer(INITIAL_STORED_STATE, { type: "collections-loaded", collections });
    expect(storedReducer(loaded, { type: "collections-loaded", collections })).toBe(loaded);
    expect(
      storedReducer(loaded, { type: "collections-loaded", collections: null }).storedCollections,
    ).toBeNull();
  });
});
