import {
  albumSizeFromPreset,
  albumSizeLabel,
  parseAlbumPreset,
  withPresetDimensions,
} from "./sizes";

describe("album sizes", () => {
  it.each([
    ["8x10", { width_in: 8, height_in: 10, orientation: "portrait" }],
    ["12x12", { width_in: 12, height_in: 12, orientation: "square" }],
    ["11x8.5", { width_in: 11, height_in: 8.5, orientation: "landscape" }],
  ])("parses %s", (preset, expected) => {
    expect(parseAlbumPreset(preset)).toEqual(expected);
  });

  it.each([["10x0"], ["x10"], ["abc"], ["10x-2"], ["10"]])("refuses %s", (preset) => {
    expect(() => parseAlbumPreset(preset)).toThrow(`Invalid album preset: ${preset}`);
  });

  it.each([
    [{ preset: "10x8" }, "10×8″"],
    [{ preset: "custom", width_in: 9, height_in: 6 }, "9×6″"],
    [{ preset: "custom" }, "Album"],
    [null, "Album"],
  ])("labels %j as %s", (size, expected) => {
    expect(albumSizeLabel(size)).toBe(expected);
  });

  it("builds wire sizes from presets and custom dimensions", () => {
    expect(albumSizeFromPreset("custom", 9, 12)).toEqual({
      preset: "custom",
      width_in: 9,
      height_in: 12,
      orientation: "portrait",
    });
    expect(albumSizeFromPreset("10x8", 1, 1)).toMatchObject({ width_in: 10, height_in: 8 });
  });

  it("fills a preset setup's dimensions and leaves custom and unreadable ones", () => {
    const base = { maxPages: 20, preferSpreads: true, style: "classic", fileType: "edited" };
    expect(
      withPresetDimensions({ ...base, preset: "10x8", customWidthIn: 0, customHeightIn: 0 }),
    ).toMatchObject({ customWidthIn: 10, customHeightIn: 8 });
    const custom = { ...base, preset: "custom", customWidthIn: 7, customHeightIn: 5 };
    expect(withPresetDimensions(custom)).toBe(custom);
    const odd = { ...base, preset: "huge", customWidthIn: 1, customHeightIn: 2 };
    expect(withPresetDimensions(odd)).toBe(odd);
  });
});
