// The page's clock, as the frame benches read it. The web view gives a page that is not
// cross-origin isolated `performance.now()` in whole milliseconds, so a frame of 16.67 ms reads
// as 16 or 17 ms: a limit of 16.7 ms would count every on-time frame read as 17 as a miss. A
// reading is therefore judged against its limit rounded up to the clock's tick (16.7 → 17), and
// the tick is read from the page in the same run, so a finer clock keeps the exact limit.
import type { Session } from "../tests/e2e/src/webdriver.ts";

/** The page clock's tick in ms, or 0 when its readings carry fractions (a fine clock). */
export async function pageClockTick(session: Session): Promise<number> {
  const readings = await session.evaluate<number[]>(
    `(() => {
      const readings = [];
      const until = Date.now() + 30;
      while (Date.now() < until) readings.push(performance.now());
      return readings;
    })()`,
  );
  // The whole milliseconds come back with a rounding error from subtracting the time origin.
  const whole = (ms: number) => Math.abs(ms - Math.round(ms)) < 1e-6;
  return readings.every(whole) ? 1 : 0;
}

/** The largest reading that can still be a time within `limitMs` on a clock of `tickMs`. */
export const readingLimit = (limitMs: number, tickMs: number) =>
  tickMs > 0 ? Math.ceil(limitMs / tickMs - 1e-9) * tickMs : limitMs;

/** How the limit is read, for the bench's line: "<= 16.7 ms, read as <= 17 ms on a 1 ms clock". */
export const describeLimit = (limitMs: number, tickMs: number) => {
  const read = readingLimit(limitMs, tickMs);
  return read === limitMs
    ? `<= ${limitMs} ms`
    : `<= ${limitMs} ms, read as <= ${read} ms on the page's ${tickMs} ms clock`;
};
