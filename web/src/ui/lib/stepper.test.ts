import { readStepperText, stepDown, stepUp } from "./stepper";

describe("stepper steps", () => {
  it.each([
    // value, min, max, down, up
    [2.5, 1, 999, 2, 3],
    [2, 1, 999, 1, 3],
    [1, 1, 999, 1, 2],
    [999, 1, 999, 998, 999],
    [0, 1, 10, 1, 1],
    [12, 1, 10, 10, 10],
    [0.2, 0, 5, 0, 1],
  ])("%d in %d..%d steps down to %d and up to %d", (value, min, max, down, up) => {
    expect(stepDown(value, min, max)).toBe(down);
    expect(stepUp(value, min, max)).toBe(up);
  });
});

describe("readStepperText", () => {
  it.each([
    ["12", false, 12],
    ["1a2", false, 12],
    ["2.5", false, 25],
    ["2.5", true, 2.5],
    ["2.", true, 2],
    [".5", true, 1],
    ["0", false, 1],
    ["5000", false, 999],
    ["", false, null],
    ["abc", false, null],
    [".", true, null],
    ["1.2.3", true, null],
  ])("%j (fractional %s) reads %j", (text, fractional, expected) => {
    expect(readStepperText(text, fractional, 1, 999)).toBe(expected);
  });
});
