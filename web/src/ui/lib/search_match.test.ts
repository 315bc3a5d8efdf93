import { matchesSearch } from "./search_match";

describe("matchesSearch", () => {
  it.each([
    ["", ["Anything"], true],
    ["   ", [null], true],
    ["ann", ["Joanna Smith"], true],
    ["ANN", ["joanna"], true],
    ["  ann  ", ["Joanna"], true],
    ["ann", [null, undefined, "Hannah"], true],
    ["ann", ["Bob", "bob@example.com"], false],
    ["ann", [null, undefined], false],
    ["jo sm", ["Joanna Smith"], false],
  ])("%j in %j matches: %s", (search, texts, expected) => {
    expect(matchesSearch(search, ...texts)).toBe(expected);
  });
});
