// The product wordmark, drawn as strokes on a 2508 × 850 canvas, for light and dark
// backgrounds.
const LETTERS = [
  // n
  "M120 760V330M120 545a215 215 0 0 1 430 0V760",
  // o
  "M760 545a215 215 0 1 0 430 0a215 215 0 1 0 -430 0",
  // b
  "M1400 90V760M1400 545a215 215 0 1 0 430 0a215 215 0 1 0 -430 0",
  // r
  "M2040 760V330M2040 545a215 215 0 0 1 215 -215",
  // a
  "M2435 545a215 215 0 1 0 430 0a215 215 0 1 0 -430 0M2865 330V760",
].join("");

function wordmarkSrc(colour: string): string {
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="2508" height="850" viewBox="0 0 2508 850">` +
    `<g transform="translate(0 68) scale(0.84)" fill="none" stroke="${colour}" stroke-width="120" ` +
    `stroke-linecap="round" stroke-linejoin="round"><path d="${LETTERS}"/></g></svg>`;
  return `data:image/svg+xml,${encodeURIComponent(svg)}`;
}

/** For light backgrounds. */
export const WORDMARK_LIGHT_SRC = wordmarkSrc("#1a1a1a");
/** For dark backgrounds. */
export const WORDMARK_DARK_SRC = wordmarkSrc("#ffffff");
