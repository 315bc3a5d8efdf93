import { describe, expect, it } from "vitest";
import { MAT_SIZES } from "../../model";
import { activeMatSize, matSizeTitle, usualMatOffer, usualMatSize } from "./spacing";

describe("the active mat size", () => {
  it.each([
    [0, "none"],
    [0.004, "none"],
    [0.006, null],
    [0.0625, "hairline"],
    [0.06, "hairline"],
    [0.37, "medium"],
    [0.38, "medium"],
    // 0.95 cm, as a field in centimetres commits it.
    [0.95 / 2.54, "medium"],
    [0.369, null],
    [0.3806, null],
    [0.625, "large"],
    [1, null],
  ])("%s in is %s", (inches, id) => {
    expect(activeMatSize(inches)?.id ?? null).toBe(id);
  });
});

describe("mat size titles", () => {
  it.each([
    ["none", "in", "No gap"],
    ["none", "cm", "No gap"],
    ["hairline", "in", "0.06 in"],
    ["medium", "cm", "0.95 cm"],
    ["large", "in", "0.63 in"],
  ] as const)("%s in %s reads %j", (id, unit, title) => {
    const mat = MAT_SIZES.find((entry) => entry.id === id)!;
    expect(matSizeTitle(mat, unit)).toBe(title);
  });
});

describe("the usual mat size offer", () => {
  const ready = (preferred_spacing?: number) => ({ ready: true, preferred_spacing });
  // The album is 12 inches high: a preferred spacing of 1/32 is 3/8 inch.
  it.each([
    ["a style that is not ready", { ready: false, preferred_spacing: 0.375 / 12 }, 0, null],
    ["no preferred spacing", ready(), 0, null],
    ["a preference right on a mat size", ready(0.375 / 12), 0, "medium"],
    ["a preference within a quarter of it", ready(0.45 / 12), 0, "medium"],
    ["a preference beyond a quarter of it", ready(0.26 / 12), 0, null],
    ["a small preference within 0.03 inch", ready(0.09 / 12), 0, "hairline"],
    ["a small preference beyond 0.03 inch", ready(0.13 / 12), 0.0625, null],
    ["the usual size already on", ready(0.375 / 12), 0.375, null],
    ["the usual size nearly on", ready(0.375 / 12), 0.372, null],
    ["a preference for no gap", ready(0), 0.375, "none"],
  ])("%s: %s", (_name, style, spacingIn, offered) => {
    expect(usualMatSize(style, 12, spacingIn)?.id ?? null).toBe(offered);
  });

  it("names the size", () => {
    expect(usualMatOffer(usualMatSize(ready(0.375 / 12), 12, 0)!)).toBe(
      "You usually use Medium — apply it",
    );
  });
});
