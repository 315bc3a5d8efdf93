import { describe, expect, it } from "vitest";
import type { AlbumComment } from "../../lib";
import type { AlbumSpread } from "../model";
import { openCountsBySpread, spreadIdForComment } from "./proofing";

const spread = (id: string, extra: Partial<AlbumSpread> = {}) =>
  ({ id, layout: "x", frames: [], ...extra }) as unknown as AlbumSpread;
const spreads = [
  spread("front", { isCover: true }),
  spread("s1"),
  spread("s2"),
  spread("back", { isCover: true, pageRole: "back-cover" }),
];
const comment = (extra: Partial<AlbumComment>): AlbumComment => ({
  id: "c",
  status: "open",
  ...extra,
});

describe("spreadIdForComment", () => {
  it.each([
    ["index -1 is the front cover", { spread_index: -1 }, "front"],
    ["key cover is the front cover", { spread_key: "cover", spread_index: 4 }, "front"],
    ["a known key wins over the index", { spread_key: "s2", spread_index: 0 }, "s2"],
    ["an unknown key falls back to the index", { spread_key: "gone", spread_index: 0 }, "s1"],
    ["the index counts page spreads only", { spread_index: 1 }, "s2"],
    ["an index past the end matches nothing", { spread_index: 2 }, undefined],
    ["no index or key matches nothing", {}, undefined],
  ])("%s", (_name, fields, expected) => {
    expect(spreadIdForComment(comment(fields), spreads)).toBe(expected);
  });
});

it("counts open comments per spread", () => {
  const counts = openCountsBySpread(
    [
      comment({ spread_index: 0 }),
      comment({ spread_key: "s1" }),
      comment({ spread_index: 0, status: "resolved" }),
      comment({ spread_index: 9 }),
    ],
    spreads,
  );
  expect([...counts]).toEqual([["s1", 2]]);
});
