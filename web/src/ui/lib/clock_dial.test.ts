import { dialStep, labelPoint, selectedStep } from "./clock_dial";

describe("dialStep", () => {
  it.each([
    ["12 o'clock", 110, 20, 0],
    ["3 o'clock", 200, 110, 3],
    ["6 o'clock", 110, 200, 6],
    ["9 o'clock", 20, 110, 9],
    ["just left of 12 (near 360°)", 105, 20, 0],
    ["just past 1", 160, 30, 1],
    [
      "44° is nearer 1",
      110 + 50 * Math.sin((44 * Math.PI) / 180),
      110 - 50 * Math.cos((44 * Math.PI) / 180),
      1,
    ],
    [
      "46° is nearer 2",
      110 + 50 * Math.sin((46 * Math.PI) / 180),
      110 - 50 * Math.cos((46 * Math.PI) / 180),
      2,
    ],
  ])("%s is step %i", (_label, x, y, step) => {
    expect(dialStep(x, y)).toBe(step);
  });

  it("finds every label at its own step", () => {
    for (let i = 0; i < 12; i++) {
      const { x, y } = labelPoint(i);
      expect(dialStep(x, y)).toBe(i);
    }
  });
});

describe("selectedStep", () => {
  it.each([
    ["hour", 12, 0, 0],
    ["hour", 3, 0, 3],
    ["minute", 1, 0, 0],
    ["minute", 1, 37, 7],
    ["minute", 1, 58, 0],
  ] as const)("%s mode, hour %i minute %i shows step %i", (mode, hour12, minute, step) => {
    expect(selectedStep(mode, hour12, minute)).toBe(step);
  });
});
