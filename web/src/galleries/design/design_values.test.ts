// Runs under several time zones (see scripts/test-timezones.sh): cover dates are calendar days.
import { describe, expect, it } from "vitest";
import {
  coverDateToStore,
  coverTitleFontSize,
  customColorsOf,
  formatCoverDate,
  hexInput,
  moveGroupBefore,
  themeAfterClick,
  themeColors,
} from "./design_values";

describe("design values", () => {
  it.each([
    ["0c5f47", "#0C5F47"],
    ["  #a1b2c3 ", "#A1B2C3"],
    ["#0c5f4", null],
    ["#0c5f4g", null],
    ["", null],
  ])("typing %j applies %j", (typed, applied) => {
    expect(hexInput(typed)).toBe(applied);
  });

  it("falls back to the first preset, and takes custom colours only as #RRGGBB", () => {
    expect(themeColors(null).key).toBe("nobra");
    expect(themeColors("gone").background).toBe("#FFFFFF");
    expect(themeColors("sunset-radiance").accent).toBe("#D94F2B");
    const custom = customColorsOf({ background: "#000000", text: "red;x", accent: 4 });
    expect(custom).toEqual({ background: "#000000", text: "#1A1A1A", accent: "#0C5F47" });
    expect(themeColors("custom", custom)).toMatchObject({ key: "custom", label: "Custom" });
  });

  it.each([
    ["Short title", 60],
    ["x".repeat(13), 50],
    ["x".repeat(19), 40],
    ["x".repeat(32), 32],
    ["x".repeat(33), 24],
  ])("a title of %j is drawn at %i px", (title, px) => {
    expect(coverTitleFontSize(title)).toBe(px);
  });

  it("writes the cover date in capitals and stores the booking's date as none", () => {
    expect(formatCoverDate("2026-06-14")).toBe("JUNE 14, 2026");
    expect(formatCoverDate("2026-06-14T10:00:00Z")).toBe("JUNE 14, 2026");
    expect(formatCoverDate(null)).toBe("");
    expect(coverDateToStore("2026-06-14", "2026-06-14")).toBeNull();
    expect(coverDateToStore("", "2026-06-14")).toBeNull();
    expect(coverDateToStore("2026-07-01", "2026-06-14")).toBe("2026-07-01");
  });

  it.each([
    [
      "two selected onto a third",
      ["a", "b", "c", "d", "e"],
      ["b", "d"],
      "a",
      ["b", "d", "a", "c", "e"],
    ],
    ["one forward", ["a", "b", "c", "d"], ["a"], "d", ["b", "c", "a", "d"]],
    ["the group keeps grid order", ["a", "b", "c", "d"], ["d", "b"], "a", ["b", "d", "a", "c"]],
    ["onto a member: unchanged", ["a", "b", "c"], ["a", "b"], "b", ["a", "b", "c"]],
  ])("%s", (_name, order, group, target, moved) => {
    expect(moveGroupBefore(order, group, target)).toEqual(moved);
  });

  it.each([
    [null, "sunset-radiance", "sunset-radiance"],
    ["sunset-radiance", "sunset-radiance", null],
    ["nobra", "sunset-radiance", "sunset-radiance"],
    ["nobra", "custom", "custom"],
    ["custom", "nobra", "nobra"],
    ["custom", "custom", undefined],
  ])("from %j a click on %j gives %j", (current, clicked, next) => {
    expect(themeAfterClick(current, clicked)).toBe(next);
  });
});
