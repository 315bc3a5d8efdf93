// Where album music plays: a start and an end point, looping between them.
import type { AlbumMusic } from "../../../lib";

export interface PlayWindow {
  start: number;
  /** Null: to the end of the track. */
  end: number | null;
  /** The player's own looping: only when neither point is set. */
  nativeLoop: boolean;
}

const point = (value: number | null | undefined) =>
  typeof value === "number" && Number.isFinite(value) && value > 0 ? value : null;

export function playWindow(music: Pick<AlbumMusic, "start_seconds" | "end_seconds">): PlayWindow {
  const start = point(music.start_seconds);
  let end = point(music.end_seconds);
  // An end at or before the start would loop on nothing: play to the end instead.
  if (end !== null && end <= (start ?? 0)) end = null;
  return { start: start ?? 0, end, nativeLoop: start === null && end === null };
}

/** Where the player should jump when it reaches `position`, or null to play on. */
export function loopJump(window: PlayWindow, position: number): number | null {
  return window.end !== null && position >= window.end ? window.start : null;
}
