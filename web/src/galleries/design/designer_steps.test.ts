import { describe, expect, it } from "vitest";
import type { SelectionDesign } from "../../lib";
import {
  NO_MUSIC,
  coverDateHint,
  designerHint,
  escapeStep,
  fullscreenToggled,
  hasMusic,
  musicLines,
  musicLoops,
  musicOf,
  sameOrder,
  type DesignerLayout,
} from "./designer_steps";

describe("the gallery designer's steps", () => {
  it.each([
    [{ menuOpen: true, selectedCount: 2, fullscreen: true }, "close-menu"],
    [{ menuOpen: false, selectedCount: 2, fullscreen: true }, "clear-selection"],
    [{ menuOpen: false, selectedCount: 0, fullscreen: true }, "leave-fullscreen"],
    [{ menuOpen: false, selectedCount: 0, fullscreen: false }, "close"],
  ])("Escape with %j: %s", (facts, step) => {
    expect(escapeStep(facts)).toBe(step);
  });

  it.each([
    [{ draggable: false, selectedCount: 3, rearranging: true }, "Right-click to set cover"],
    [
      { draggable: true, selectedCount: 3, rearranging: true },
      "3 selected · Drag to swap together",
    ],
    [
      { draggable: true, selectedCount: 0, rearranging: true },
      "Click to select several · Drag to swap",
    ],
    [
      { draggable: true, selectedCount: 0, rearranging: false },
      "Click to select several · Drag to swap · Right-click to set cover",
    ],
  ])("hints %j as %s", (facts, hint) => {
    expect(designerHint(facts)).toBe(hint);
  });

  it.each([
    ["2026-05-01", "2026-04-01", "Custom date · clear to use the booking date"],
    ["2026-05-01", null, "Custom date · clear to hide the date"],
    [null, "2026-04-01", "Using the booking date"],
    [null, null, "Shown above the title on the cover"],
  ])("the cover date %s with booking date %s says %s", (custom, booking, hint) => {
    expect(coverDateHint(custom, booking)).toBe(hint);
  });

  it.each([
    [["a", "b"], ["a", "b"], true],
    [["a", "b"], ["b", "a"], false],
    [["a", "b"], ["a"], false],
    // Names are compared whole, not as one joined text.
    [["a|b", "c"], ["a", "b|c"], false],
  ])("orders %j then %j count as the same: %s", (before, after, same) => {
    const photos = (names: string[]) => names.map((fileName) => ({ fileName }));
    expect(sameOrder(photos(before), photos(after))).toBe(same);
  });

  it("hides both panels in fullscreen and puts them back as they were", () => {
    const start: DesignerLayout = {
      fullscreen: false,
      controlsCollapsed: true,
      sidebarCollapsed: false,
      before: { controls: false, sidebar: true },
    };
    const full = fullscreenToggled(start);
    expect(full).toMatchObject({
      fullscreen: true,
      controlsCollapsed: true,
      sidebarCollapsed: true,
    });
    expect(fullscreenToggled(full)).toEqual({
      ...start,
      before: { controls: true, sidebar: false },
    });
  });
});

describe("the designer's music", () => {
  it.each([
    [
      { music_source: "upload", music_storage_key: "k" },
      { source: "upload", url: "k" },
    ],
    [
      { music_source: "link", music_url: "https://t/x", music_storage_key: "k" },
      { source: "link", url: "https://t/x" },
    ],
    [{}, NO_MUSIC],
  ])("reads %j", (design, expected) => {
    expect(musicOf(design as SelectionDesign)).toMatchObject(expected);
  });

  it.each([
    [{ source: "upload" }, "Uploaded track", "Plays in the client gallery"],
    [{ source: "link", url: "https://t/x" }, "Linked track", "https://t/x"],
    [
      { source: "link", url: "https://t/x", trackName: "Song" },
      "Song",
      "Plays in the client gallery",
    ],
  ])("shows %j as %s / %s", (music, title, detail) => {
    expect(musicLines({ ...NO_MUSIC, ...music })).toEqual({ title, detail });
  });

  it.each([
    [NO_MUSIC, false, true],
    [{ ...NO_MUSIC, url: "k" }, true, true],
    [{ ...NO_MUSIC, source: "upload", start: 5 }, true, false],
    [{ ...NO_MUSIC, source: "upload", end: 30 }, true, false],
  ])("%j is there %s and loops %s", (music, there, loops) => {
    expect(hasMusic(music)).toBe(there);
    expect(musicLoops(music)).toBe(loops);
  });
});
