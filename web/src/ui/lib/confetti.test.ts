import { canvasPixels } from "./confetti";

describe("the confetti canvas", () => {
  it.each([
    { ratio: 1, size: { width: 1440, height: 900, ratio: 1 } },
    { ratio: 2, size: { width: 2880, height: 1800, ratio: 2 } },
    { ratio: 1.5, size: { width: 2160, height: 1350, ratio: 1.5 } },
    { ratio: 0, size: { width: 1440, height: 900, ratio: 1 } },
  ])("at a pixel ratio of $ratio", ({ ratio, size }) => {
    expect(canvasPixels(1440, 900, ratio)).toEqual(size);
  });
});
