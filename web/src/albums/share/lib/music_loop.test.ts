import { describe, expect, it } from "vitest";
import { loopJump, playWindow } from "./music_loop";

describe("the music's play window", () => {
  it.each([
    ["neither point", null, null, { start: 0, end: null, nativeLoop: true }],
    ["only an end", null, 30, { start: 0, end: 30, nativeLoop: false }],
    ["only a start", 12, null, { start: 12, end: null, nativeLoop: false }],
    ["both", 12, 40, { start: 12, end: 40, nativeLoop: false }],
    ["an end before the start", 40, 12, { start: 40, end: null, nativeLoop: false }],
    ["a zero start", 0, 0, { start: 0, end: null, nativeLoop: true }],
  ])("%s", (_, start, end, window) => {
    expect(playWindow({ start_seconds: start, end_seconds: end })).toEqual(window);
  });

  it.each([
    [29.9, null],
    [30, 0],
    [31.2, 0],
  ])("music with only an end point at %s s jumps to %s", (position, jump) => {
    expect(loopJump(playWindow({ start_seconds: null, end_seconds: 30 }), position)).toBe(jump);
  });
});
