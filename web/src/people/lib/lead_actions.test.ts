import type { Lead } from "../../lib";
import {
  bulkDoneText,
  bulkFailedText,
  leadTabActions,
  selectedShownIds,
  toggledSelection,
} from "./lead_actions";

describe("the lead tabs' actions", () => {
  it.each([
    ["inbox", { book: true, archive: true, unarchive: false, markSpam: true, notSpam: false }],
    ["archive", { book: true, archive: false, unarchive: true, markSpam: true, notSpam: false }],
    ["spam", { book: false, archive: false, unarchive: false, markSpam: false, notSpam: true }],
  ] as const)("the %s offers %j", (tab, actions) => {
    expect(leadTabActions(tab)).toEqual(actions);
  });

  it.each([
    ["archive", 1, "Archived 1 lead", "Could not archive some leads"],
    ["archive", 3, "Archived 3 leads", "Could not archive some leads"],
    ["spam", 1, "Marked 1 lead as spam — senders blocked", "Could not mark some leads as spam"],
    ["spam", 2, "Marked 2 leads as spam — senders blocked", "Could not mark some leads as spam"],
  ] as const)("a bulk %s of %i says %j, or %j", (kind, count, done, failed) => {
    expect(bulkDoneText(kind, count)).toBe(done);
    expect(bulkFailedText(kind)).toBe(failed);
  });

  it("toggles a lead in and out of the selection without changing the one it was given", () => {
    const before = new Set(["a"]);
    expect([...toggledSelection(before, "b")]).toEqual(["a", "b"]);
    expect([...toggledSelection(before, "a")]).toEqual([]);
    expect([...before]).toEqual(["a"]);
  });

  it("acts only on selected leads that are still shown", () => {
    const shown = [{ _id: "a" }, { _id: "c" }] as Lead[];
    expect(selectedShownIds(new Set(["a", "b", "c"]), shown)).toEqual(["a", "c"]);
  });
});
