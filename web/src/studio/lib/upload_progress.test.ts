import type { AddMediaTarget } from "./portfolio_items";
import { progressKey, uploadPercent, uploadProgressText } from "./upload_progress";

describe("upload progress", () => {
  it.each([
    [0, 1000, 0],
    [999, 1000, 99],
    [1000, 1000, 100],
    [1200, 1000, 100],
    [-5, 1000, 0],
    [10, 0, null],
    [10, -1, null],
    [Number.NaN, 1000, null],
  ])("%s of %s bytes reads %s percent", (sent, total, percent) => {
    expect(uploadPercent(sent, total)).toBe(percent);
  });

  it.each([
    [null, "Preparing…"],
    [0, "0%"],
    [42, "42%"],
  ])("shows %s as %j", (percent, text) => expect(uploadProgressText(percent)).toBe(text));

  it("keeps each target apart, a work tile by its index", () => {
    const targets: AddMediaTarget[] = ["hero", "band", "add-work", 0, 3];
    expect(targets.map(progressKey)).toEqual(["hero", "band", "add-work", "0", "3"]);
  });
});
