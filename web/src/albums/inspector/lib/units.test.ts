import { describe, expect, it } from "vitest";
import {
  fieldInches,
  inchesInUnit,
  lengthFieldLabel,
  lengthFieldText,
  parseSpacingUnit,
} from "./units";

describe("the spacing unit", () => {
  it.each([
    ["cm", "cm"],
    ["in", "in"],
    [null, "in"],
    ["CM", "in"],
    ["mm", "in"],
    [42, "in"],
  ])("stored as %j reads as %s", (stored, unit) => {
    expect(parseSpacingUnit(stored)).toBe(unit);
  });
});

describe("lengths shown in a unit", () => {
  it.each([
    [0.375, "in", 0.38],
    [0.375, "cm", 0.95],
    [1 / 16, "cm", 0.16],
    [2, "cm", 5.08],
    [0, "cm", 0],
  ] as const)("%s in shows as %s %s", (inches, unit, shown) => {
    expect(inchesInUnit(inches, unit)).toBe(shown);
  });
});

describe("a length field", () => {
  it.each([
    ["0.25", "0.25"],
    ["-1", "1"],
    ["1,5", "15"],
    ["abc0.5x", "0.5"],
    ["123456", "12345"],
    ["1.2.3", "1.2.3"],
  ])("keeps %j of what was typed as %j", (typed, kept) => {
    expect(lengthFieldText(typed)).toBe(kept);
  });

  it.each([
    ["1.2.3", "in", null],
    ["", "in", null],
    [".", "in", null],
    ["5", "in", 2],
    ["0.5", "in", 0.5],
    [".5", "in", 0.5],
    ["3.", "in", 2],
    ["0", "in", 0],
    ["2.54", "cm", 1],
    ["5.08", "cm", 2],
    ["9", "cm", 2],
  ] as const)("commits %j typed in %s as %s inches (capped at 2)", (text, unit, inches) => {
    const value = fieldInches(text, unit, 2);
    if (inches === null) expect(value).toBeNull();
    else expect(value).toBeCloseTo(inches, 9);
  });

  it("caps at the largest value it is given", () => {
    expect(fieldInches("5", "in", 4)).toBe(4);
  });

  it.each([
    ["in", "Spine width in inches"],
    ["cm", "Spine width in centimetres"],
  ] as const)("is labelled for %s", (unit, label) => {
    expect(lengthFieldLabel("Spine width", unit)).toBe(label);
  });
});
