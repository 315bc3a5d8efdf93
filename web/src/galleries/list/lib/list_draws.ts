// The gallery list's own measure of its draws: after each draw of the list, how long it took
// from the start of its render and how many cards were drawn and built, as a performance measure
// that benchmarks read.
export const LIST_DRAWN_MEASURE = "gallery list drawn";

let drawn = 0;
let built = 0;

/** Counts one draw of a card. */
export function countCardDraw(): void {
  drawn += 1;
}

/** Counts one card built from its group. */
export function countCardBuilt(): void {
  built += 1;
}

/** Records the measure of a draw that began at `start` and resets the counts. */
export function measureListDraw(start: number): void {
  performance.clearMeasures(LIST_DRAWN_MEASURE);
  performance.measure(LIST_DRAWN_MEASURE, { start, detail: { cards: drawn, built } });
  drawn = 0;
  built = 0;
}
