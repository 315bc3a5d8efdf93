import { describe, expect, it } from "vitest";
import { clickPick, dragPhotoIdsFor, keepListedPicks, NO_PICKS, type TrayPicks } from "./picks";

const shown = ["a", "b", "c", "d", "e"];
const plain = { toggle: false, range: false };
const toggle = { toggle: true, range: false };
const range = { toggle: false, range: true };

describe("tray picks", () => {
  it.each<[string, TrayPicks, string, typeof plain, string[], string, boolean]>([
    [
      "a plain click starts over and places",
      { ids: ["a", "b"], anchor: "a" },
      "c",
      plain,
      [],
      "c",
      true,
    ],
    ["a modifier click adds", { ids: ["a"], anchor: "a" }, "c", toggle, ["a", "c"], "c", false],
    ["a modifier click removes", { ids: ["a", "c"], anchor: "a" }, "c", toggle, ["a"], "c", false],
    [
      "Shift adds the range from the anchor",
      { ids: ["b"], anchor: "b" },
      "d",
      range,
      ["b", "c", "d"],
      "b",
      false,
    ],
    [
      "Shift adds a range backwards",
      { ids: [], anchor: "d" },
      "b",
      range,
      ["b", "c", "d"],
      "d",
      false,
    ],
    ["Shift without an anchor toggles", NO_PICKS, "c", range, ["c"], "c", false],
    // The anchor was hidden by a filter: only the clicked photo is picked.
    [
      "Shift with an unlisted anchor toggles",
      { ids: [], anchor: "zz" },
      "c",
      range,
      ["c"],
      "c",
      false,
    ],
  ])("%s", (_, picks, id, click, ids, anchor, place) => {
    const result = clickPick(picks, id, click, shown);
    expect(result.picks).toEqual({ ids, anchor });
    expect(result.place).toBe(place);
  });

  it("drops picks that left the list and keeps the same picks otherwise", () => {
    const picks = { ids: ["a", "zz", "c"], anchor: "a" };
    expect(keepListedPicks(picks, shown)).toEqual({ ids: ["a", "c"], anchor: "a" });
    const listed = { ids: ["a"], anchor: null };
    expect(keepListedPicks(listed, shown)).toBe(listed);
  });

  it.each([
    ["a pick among several drags them all in shown order", ["d", "b"], "b", ["b", "d"]],
    ["a lone pick drags itself", ["b"], "b", ["b"]],
    ["a photo that is not picked drags alone", ["b", "d"], "c", ["c"]],
  ])("%s", (_, ids, pressed, expected) => {
    expect(dragPhotoIdsFor({ ids, anchor: null }, pressed, shown)).toEqual(expected);
  });
});
