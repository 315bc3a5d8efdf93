import { describe, expect, it } from "vitest";
import { shortcutSheet } from "./shortcut_sheet";

const keysFor = (apple: boolean, text: string) =>
  shortcutSheet(apple)
    .flatMap((section) => section.rows)
    .find((row) => row.text === text)?.keys;

describe("the shortcuts sheet's key caps", () => {
  it.each([
    ["New spread after this one", ["⌘", "⇧", "N"], ["Ctrl+", "Shift", "N"]],
    ["Delete spread", ["⌘", "⌫"], ["Ctrl+", "Backspace"]],
    ["Remove photo, keep the empty frame", ["⇧", "⌫"], ["Shift", "Backspace"]],
    ["Previous layout", ["⇧", "R"], ["Shift", "R"]],
    ["Zoom out", ["⌘", "−"], ["Ctrl+", "−"]],
    ["This sheet", ["?"], ["?"]],
  ])("%s", (text, apple, elsewhere) => {
    expect(keysFor(true, text)).toEqual(apple);
    expect(keysFor(false, text)).toEqual(elsewhere);
  });

  it("lists the sections in order", () => {
    expect(shortcutSheet(false).map((section) => section.title)).toEqual([
      "Spreads",
      "Layouts",
      "Photos",
      "View & general",
    ]);
  });
});
