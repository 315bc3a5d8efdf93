import { describe, expect, it } from "vitest";
import {
  keepAddOnQuantities,
  manualAddOnQuantities,
  mergeAddOnQuantities,
  pruneServiceCounts,
  serviceQuantitiesForRequest,
  setAddOnQuantity,
} from "./quantities";
import { parseVatRate } from "./tax_rate";

const rule = { addOnId: "a", quantity: 2, source: "rule" as const, ruleType: "overtime" };
const manual = { addOnId: "b", quantity: 3, source: "manual" as const };

describe("quantity lists", () => {
  it("sends whole package counts above 1 and add-on quantities above 1", () => {
    expect(serviceQuantitiesForRequest(["x", "y", "z"], { x: 2.7, y: 1 })).toEqual([
      { serviceId: "x", quantity: 2 },
    ]);
    expect(manualAddOnQuantities(["a", "b"], { a: 1.5, b: 1 })).toEqual([
      { addOnId: "a", quantity: 1.5, source: "manual" },
    ]);
  });

  it("puts rule entries first and drops manual entries of ruled add-ons", () => {
    expect(mergeAddOnQuantities([rule], [manual, { ...manual, addOnId: "a" }])).toEqual([
      rule,
      manual,
    ]);
  });

  it.each([
    ["removes a manual entry set to 1", [manual], "b", 1, []],
    ["keeps a rule entry at 1", [rule], "a", 1, [{ ...rule, quantity: 1 }]],
    ["keeps the source of an existing entry", [rule], "a", 4, [{ ...rule, quantity: 4 }]],
    ["appends a manual entry", [], "c", 2, [{ addOnId: "c", quantity: 2, source: "manual" }]],
  ])("setAddOnQuantity %s", (_, entries, id, quantity, expected) => {
    expect(setAddOnQuantity(entries, id, quantity)).toEqual(expected);
  });

  it("keeps the entries and counts of chosen items only", () => {
    expect(keepAddOnQuantities([rule, manual], ["b"])).toEqual([manual]);
    const counts = { x: 2, y: 3 };
    expect(pruneServiceCounts(counts, ["x", "y"])).toBe(counts);
    expect(pruneServiceCounts(counts, ["y"])).toEqual({ y: 3 });
  });

  it.each([
    ["", 0],
    ["7.125", 7.13],
    ["100", 100],
    ["101", null],
    ["1.2.3", null],
  ])("parseVatRate(%j) is %s", (text, expected) => {
    expect(parseVatRate(text)).toBe(expected);
  });
});
