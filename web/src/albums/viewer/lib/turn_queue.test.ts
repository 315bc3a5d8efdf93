import { describe, expect, it } from "vitest";
import {
  limitCorner,
  foldLine,
  reflection,
  turnProgress,
  restingShift,
  animationMs,
  fitPageSize,
  peekPoint,
} from "./turn_geometry";
import { TurnQueue } from "./turn_queue";

const W = 400;
const H = 300;

function book(view: number, lastView: number) {
  const views: number[] = [];
  const busy: boolean[] = [];
  const queue = new TurnQueue({
    view,
    lastView,
    width: W,
    height: H,
    onViewChange: (v) => views.push(v),
    onBusyChange: (b) => busy.push(b),
  });
  return { queue, views, busy };
}

/** Steps frames 16 ms apart until the book is idle; the number of frames. */
function runToRest(queue: TurnQueue, from = 0) {
  let now = from;
  let frames = 0;
  while (queue.frame(now) && frames < 10_000) {
    now += 16;
    frames += 1;
  }
  return { frames, now };
}

describe("turning pages", () => {
  it("jumps close to the end and animates one turn for End on the first view of a long album", () => {
    const { queue, views } = book(0, 31);
    queue.goTo(31, 0);
    expect(queue.view).toBe(30);
    runToRest(queue);
    expect(queue.view).toBe(31);
    expect(queue.turnsStarted).toBe(1);
    expect(views).toEqual([30, 31]);
  });

  it("animates each turn when few are needed, quicker while more follow", () => {
    const { queue, views, busy } = book(2, 10);
    queue.goTo(5, 0);
    expect(queue.running?.duration).toBe(380);
    runToRest(queue);
    expect(views).toEqual([3, 4, 5]);
    expect(queue.turnsStarted).toBe(3);
    expect(busy).toEqual([true, false]);
  });

  it("turns once per next() and ends a queue at the last view", () => {
    const { queue, views } = book(3, 4);
    queue.next(0);
    queue.next(0);
    queue.next(0);
    runToRest(queue);
    expect(views).toEqual([4]);
    expect(queue.turnsStarted).toBe(1);
  });

  it("ends a full turn at the mirrored corner, lifted on the way", () => {
    const { queue } = book(0, 4);
    queue.next(0);
    const start = queue.frame(0)!;
    expect(start.point).toEqual({ x: 2 * W, y: H });
    const middle = queue.frame(queue.running!.duration / 2)!;
    expect(middle.point.y).toBeLessThan(H);
    expect(turnProgress(1, middle.point, W)).toBeCloseTo(0.5, 1);
  });
});

describe("holding a corner", () => {
  it("takes over a peeked corner where it stands and falls back on release", () => {
    const { queue, views, busy } = book(2, 4);
    const lifted = peekPoint(1, "bottom", false, W, H);
    queue.peek(1, "bottom", lifted, 0);
    runToRest(queue);
    expect(queue.holding).toMatchObject({ kind: "peek", point: lifted });
    expect(busy).toEqual([]);
    expect(queue.grab(1, "bottom", 300)).toEqual(lifted);
    queue.drag({ x: 700, y: 250 });
    queue.next(300);
    queue.release(false, 300);
    runToRest(queue, 300);
    expect(views).toEqual([]);
    expect(busy).toEqual([true, false]);
  });

  it("refuses a corner while a turn runs and at the book's end", () => {
    const { queue } = book(4, 4);
    expect(queue.grab(1, "top", 0)).toBeNull();
    queue.prev(0);
    expect(queue.grab(-1, "top", 10)).toBeNull();
  });
});

describe("turn geometry", () => {
  it.each([
    // area, aspect: page size
    [{ width: 1440, height: 800 }, 1, { width: 672, height: 672 }],
    [{ width: 1440, height: 800 }, 1.5, { width: 672, height: 448 }],
    [{ width: 100, height: 100 }, 1, { width: 60, height: 60 }],
  ])("fits pages into %o at aspect %s as %o", (area, aspect, size) => {
    expect(fitPageSize(area, aspect)).toEqual(size);
  });

  it("keeps a dragged corner within the page's reach of the spine", () => {
    const far = limitCorner({ x: -500, y: -400 }, "bottom", W, H);
    expect(Math.hypot(far.x - W, far.y - H)).toBeLessThanOrEqual(W + 1e-6);
    expect(Math.hypot(far.x - W, far.y)).toBeLessThanOrEqual(Math.hypot(W, H) + 1e-6);
    const near = { x: 700, y: 280 };
    expect(limitCorner(near, "bottom", W, H)).toEqual(near);
  });

  it("folds halfway between the corner and the dragged point and reflects across the fold", () => {
    const fold = foldLine({ x: 800, y: 300 }, { x: 600, y: 300 })!;
    expect(fold).toEqual({ mid: { x: 700, y: 300 }, normal: { x: 1, y: 0 }, depth: 200 });
    const [a, b, c, d, e, f] = reflection(fold);
    // The corner lands on the dragged point.
    expect([a * 800 + c * 300 + e, b * 800 + d * 300 + f]).toEqual([600, 300]);
    expect(foldLine({ x: 1, y: 1 }, { x: 1.2, y: 1.2 })).toBeNull();
  });

  it.each([
    [0, 10, -200],
    [10, 10, 200],
    [4, 10, 0],
  ])("rests view %i of %i shifted %i", (view, last, shift) => {
    expect(restingShift(view, last, W, 0)).toBe(shift);
  });

  it.each([
    [1, false, false, 820],
    [0.2, false, false, 287],
    [0.05, true, false, 140],
    [1, false, true, 287],
  ])("a travel of %s (queued %s, reduced %s) lasts %i ms", (travel, queued, reduced, ms) => {
    expect(animationMs(travel, queued, reduced)).toBeCloseTo(ms, 0);
  });
});
