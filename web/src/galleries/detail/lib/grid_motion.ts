// How fast the grid moves: while it is flung (a screen or more within a moment), tiles that come
// into view keep a plain face instead of asking for and decoding thumbnails that are gone again a
// frame later; they show their pictures once the grid slows down or stops.

/** The stretch of time over which the grid's movement is judged. */
export const FLING_WINDOW_MS = 150;
/** Quiet time after the last fast step before the grid counts as settled. */
export const FLING_SETTLE_MS = 150;

interface Sample {
  time: number;
  top: number;
}

export class FlingTracker {
  private samples: Sample[] = [];

  /** Takes one scroll position; true while the grid moved a screen or more within the window. */
  step(time: number, top: number, viewport: number): boolean {
    // The last position before the window is kept as where the movement started.
    while (this.samples.length > 1 && time - this.samples[1].time > FLING_WINDOW_MS) {
      this.samples.shift();
    }
    const from = this.samples[0];
    this.samples.push({ time, top });
    if (!from || viewport <= 0) return false;
    return Math.abs(top - from.top) >= viewport;
  }
}
