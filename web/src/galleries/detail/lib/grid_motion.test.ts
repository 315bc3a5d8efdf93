import { describe, expect, it } from "vitest";
import { FLING_WINDOW_MS, FlingTracker } from "./grid_motion";

const VIEWPORT = 800;

describe("FlingTracker", () => {
  it.each([
    ["a screen per frame", [0, 800, 1600, 2400], 16, [false, true, true, true]],
    ["a jump by the scrollbar after a rest", [0, 5000], 2000, [false, true]],
    ["wheel notches of 120 px", [0, 120, 240, 360, 480], 16, [false, false, false, false, false]],
    ["a page at a time, slowly", [0, 700, 1400, 2100], 400, [false, false, false, false]],
    [
      "many wheel notches within the window",
      [0, 200, 400, 600, 800, 1000],
      20,
      [false, false, false, false, true, true],
    ],
    ["up as fast as down", [5000, 4100, 3200], 16, [false, true, true]],
  ])("%s", (_, tops, every, fast) => {
    const tracker = new FlingTracker();
    expect(tops.map((top, i) => tracker.step(1000 + i * every, top, VIEWPORT))).toEqual(fast);
  });

  it("settles once the movement within the window is under a screen", () => {
    const tracker = new FlingTracker();
    tracker.step(0, 0, VIEWPORT);
    expect(tracker.step(16, 1000, VIEWPORT)).toBe(true);
    // Slowing down: the fast step leaves the window and the small steps are judged alone.
    const later = 16 + FLING_WINDOW_MS + 50;
    expect(tracker.step(later, 1100, VIEWPORT)).toBe(false);
    expect(tracker.step(later + 16, 1200, VIEWPORT)).toBe(false);
  });
});
