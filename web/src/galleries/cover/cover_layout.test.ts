import { describe, expect, it } from "vitest";
import {
  clampLoopStart,
  coverTitle,
  grabLoop,
  hexOr,
  initialLoopStart,
  loopLength,
  rgbChannels,
  studioLabel,
  videoErrorText,
} from "./cover_layout";
import { coverEditorUrl } from "./open_cover_editor";

describe("cover texts and colours", () => {
  it.each([
    ["#0c5f47", "#0c5f47"],
    ["red", "#FFFFFF"],
    ["#FFF", "#FFFFFF"],
    ["#000000;background:url(x)", "#FFFFFF"],
  ])("a colour %j from the address is used as %j", (given, used) => {
    expect(hexOr(given, "#FFFFFF")).toBe(used);
  });

  it.each([
    ["  Summer Wedding ", "ana", "Summer Wedding"],
    ["", "aNA  de souza", "Ana De Souza"],
    [" ", " ", "Album"],
  ])("titles %j / %j", (event, client, title) => {
    expect(coverTitle(event, client)).toBe(title);
  });

  it("labels the studio in capitals, STUDIO when unnamed", () => {
    expect([studioLabel(" Lumen "), studioLabel("")]).toEqual(["LUMEN", "STUDIO"]);
  });

  it.each([
    ["#0C5F47", "12, 95, 71"],
    ["#fff", "255, 255, 255"],
    ["teal", "255, 255, 255"],
  ])("reads %s as channels", (hex, channels) => {
    expect(rgbChannels(hex)).toBe(channels);
  });
});

describe("video loop window", () => {
  it.each([
    [120, 3],
    [600, 6],
    [450, 4.5],
    [0, 3],
    [Number.NaN, 3],
  ])("a %s s video loops %s s", (duration, length) => {
    expect(loopLength(duration)).toBe(length);
  });

  it("starts at 1 s in a 30 s video and at 0.5 s in a 5 s one, or at the given second", () => {
    expect([
      initialLoopStart(0, 30),
      initialLoopStart(0, 5),
      initialLoopStart(12, 30),
      initialLoopStart(50, 30),
    ]).toEqual([1, 0.5, 12, 30]);
  });

  it("never runs the window past the end", () => {
    expect(clampLoopStart(59, 60)).toBe(57);
    expect(clampLoopStart(-4, 60)).toBe(0);
    // A press near the end of a 60 s video centres the window there, held inside the video.
    expect(grabLoop(59.5, 10, 60)).toEqual({ offset: 1.5, start: 57 });
    // Inside the window it is grabbed where pressed.
    expect(grabLoop(11, 10, 60)).toEqual({ offset: 1, start: 10 });
  });

  it.each([
    [1, "Loading was aborted"],
    [4, "This video format/source isn't supported"],
    [9, "Unknown error (code 9)"],
    [undefined, "Unknown error"],
  ])("explains media error %s", (code, text) => {
    expect(videoErrorText(code)).toBe(text);
  });
});

describe("cover editor address", () => {
  it("puts the parameters after the route, with a video marked 1", () => {
    const url = coverEditorUrl(
      { selectionId: "s1", streamUid: "v9", isVideo: true, startSeconds: 4, eventTitle: "A & B" },
      { origin: "nobra-app://localhost", pathname: "/" },
    );
    expect(url).toBe(
      "nobra-app://localhost/#/cover-editor?selectionId=s1&streamUid=v9&isVideo=1&startSeconds=4&eventTitle=A+%26+B",
    );
  });
});
