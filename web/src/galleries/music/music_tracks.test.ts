import { describe, expect, it } from "vitest";
import {
  formatTrackTime,
  isVideoMediaSource,
  moveTrimEnd,
  moveTrimStart,
  musicArtistLabel,
  musicContentType,
  trimSeconds,
  uploadRefusal,
} from "./music_tracks";

describe("music tracks", () => {
  it.each([
    ["song.MP3", "audio/mpeg"],
    ["a.b.m4a", "audio/mp4"],
    ["x.aac", "audio/aac"],
    ["x.wav", "audio/wav"],
    ["x.ogg", "audio/ogg"],
    ["x.flac", "audio/mpeg"],
    ["noextension", "audio/mpeg"],
  ])("%s is sent as %s", (name, type) => {
    expect(musicContentType(name)).toBe(type);
  });

  it.each([
    [" Ana Lune ", "Ana Lune"],
    ["", "Royalty-free"],
    [null, "Royalty-free"],
    ["PixaBay", "Royalty-free"],
    ["Epidemic Sound", "Royalty-free"],
    ["Epidemic Sounds", "Epidemic Sounds"],
  ])("artist %j reads %j", (artist, label) => {
    expect(musicArtistLabel(artist)).toBe(label);
  });

  it.each([
    [0, "0:00"],
    [59.6, "1:00"],
    [125, "2:05"],
    [-4, "0:00"],
    [Number.NaN, "0:00"],
  ])("%s s is %s", (seconds, text) => {
    expect(formatTrackTime(seconds)).toBe(text);
  });

  it.each([
    ["https://x/a.mp4?sig=1", true],
    ["https://x/a.M3U8#t", true],
    ["https://x/a.mp3?f=.mp4", false],
    ["blob:abc", false],
  ])("%s plays as video: %s", (src, video) => {
    expect(isVideoMediaSource(src)).toBe(video);
  });

  it.each([
    [20_971_520, null],
    [20_971_521, "Track must be under 20MB"],
    [21 * 1024 * 1024, "Track must be under 20MB"],
  ])("a file of %i bytes: %s", (size, refusal) => {
    expect(uploadRefusal(size)).toBe(refusal);
  });
});

describe("trimming", () => {
  const duration = 60;
  it("keeps half a second between the handles", () => {
    expect(moveTrimStart({ start: 0, end: 30 }, 29.7)).toEqual({ start: 29.5, end: 30 });
    expect(moveTrimEnd({ start: 10, end: 30 }, 10.2, duration)).toEqual({ start: 10, end: 10.5 });
    expect(moveTrimStart({ start: 5, end: 30 }, -3).start).toBe(0);
    expect(moveTrimEnd({ start: 5, end: 30 }, 90, duration).end).toBe(60);
  });

  it.each([
    [{ start: 0, end: 60 }, 60, { start_seconds: null, end_seconds: null }],
    [{ start: 5, end: 60 }, 60, { start_seconds: 5, end_seconds: null }],
    [{ start: 5, end: 40 }, 60, { start_seconds: 5, end_seconds: 40 }],
    [{ start: 0, end: 0 }, 0, { start_seconds: null, end_seconds: null }],
  ])("%j of %i s is saved as %j", (window, length, saved) => {
    expect(trimSeconds(window, length)).toEqual(saved);
  });
});
