import { describe, expect, it } from "vitest";
import type { AlbumComment } from "../../../lib";
import { spreadIdForComment } from "../../data";
import { editorDocument } from "../../editor/fixtures";
import { groupComments, listsNothing } from "./comment_groups";

const { spreads } = editorDocument(3);
const comment = (id: string, fields: Partial<AlbumComment>): AlbumComment => ({
  id,
  status: "open",
  ...fields,
});
const spreadIdFor = (entry: AlbumComment) => spreadIdForComment(entry, spreads);

describe("groupComments", () => {
  const comments = [
    comment("late", { spread_index: 2 }),
    comment("cover", { spread_key: "cover" }),
    comment("gone", { spread_key: "deleted", spread_index: 9 }),
    comment("first", { spread_index: 0 }),
    comment("done", { spread_index: 0, status: "resolved" }),
    comment("first-again", { spread_key: "s1" }),
  ];

  it("lists open comments under their spread in album order, gone spreads last", () => {
    const list = groupComments(comments, spreads, spreadIdFor, false);
    expect(list.groups.map((group) => [group.label, group.comments.map((c) => c.id)])).toEqual([
      ["Cover", ["cover"]],
      ["Pages 2–3", ["first", "first-again"]],
      ["Pages 6–7", ["late"]],
    ]);
    expect(list.removed.map((c) => c.id)).toEqual(["gone"]);
    expect(list.resolvedCount).toBe(1);
  });

  it("adds the done comments only when asked", () => {
    const shown = groupComments(comments, spreads, spreadIdFor, true);
    expect(shown.groups[1].comments.map((c) => c.id)).toEqual(["first", "done", "first-again"]);
  });

  it("lists nothing once every comment is done", () => {
    const done = [comment("a", { spread_index: 0, status: "resolved" })];
    expect(listsNothing(groupComments(done, spreads, spreadIdFor, false))).toBe(true);
    expect(listsNothing(groupComments(done, spreads, spreadIdFor, true))).toBe(false);
  });
});
