import { describe, expect, it } from "vitest";
import { shortcutAction, type CanvasView, type KeyPress } from "./shortcuts";

const press = (key: string, mods: Partial<Omit<KeyPress, "key">> = {}): KeyPress => ({
  key,
  metaKey: false,
  ctrlKey: false,
  shiftKey: false,
  altKey: false,
  ...mods,
});
const ctrl = (key: string, shift = false) => press(key, { ctrlKey: true, shiftKey: shift });

describe("shortcutAction", () => {
  it.each<[string, KeyPress, CanvasView, unknown]>([
    ["Ctrl+S saves in the flip view too", ctrl("s"), "flip", { type: "save" }],
    ["Ctrl+Z undoes", ctrl("z"), "edit", { type: "undo" }],
    [
      "Ctrl+Shift+Z redoes (the key reads upper case)",
      ctrl("Z", true),
      "overview",
      { type: "redo" },
    ],
    ["Ctrl+Y redoes", ctrl("y"), "edit", { type: "redo" }],
    ["Ctrl+Shift+N adds a spread", ctrl("N", true), "edit", { type: "add-spread" }],
    ["Ctrl+N alone is not the editor's", ctrl("n"), "edit", null],
    ["Ctrl+D duplicates", ctrl("d"), "overview", { type: "duplicate-spread" }],
    ["Ctrl+Backspace deletes the spread", ctrl("Backspace"), "edit", { type: "delete-spread" }],
    ["the flip view ignores undo", ctrl("z"), "flip", null],
    ["? opens the sheet", press("?", { shiftKey: true }), "overview", { type: "shortcuts-sheet" }],
    ["R cycles forward", press("r"), "edit", { type: "cycle-layout", direction: 1 }],
    [
      "Shift+R cycles back",
      press("R", { shiftKey: true }),
      "edit",
      { type: "cycle-layout", direction: -1 },
    ],
    ["arrows do nothing in the overview", press("ArrowRight"), "overview", null],
    [
      "Right steps to the next spread",
      press("ArrowRight"),
      "edit",
      { type: "step-spread", direction: 1 },
    ],
    [
      "Alt+Shift+Left nudges far",
      press("ArrowLeft", { altKey: true, shiftKey: true }),
      "edit",
      { type: "nudge-frame", dx: -0.03, dy: 0 },
    ],
    [
      "Shift+Delete keeps the frame",
      press("Delete", { shiftKey: true }),
      "edit",
      { type: "remove-photo", keepFrame: true },
    ],
    ["2 shows the photo tab", press("2"), "edit", { type: "inspector-tab", tab: "photo" }],
    ["Meta+S is not the save key off Apple systems", press("s", { metaKey: true }), "edit", null],
  ])("%s", (_, key, view, action) => {
    expect(shortcutAction(key, view, false)).toEqual(action);
  });

  it("uses Command on Apple systems", () => {
    expect(shortcutAction(press("z", { metaKey: true }), "edit", true)).toEqual({ type: "undo" });
    expect(shortcutAction(ctrl("z"), "edit", true)).toBeNull();
  });
});
