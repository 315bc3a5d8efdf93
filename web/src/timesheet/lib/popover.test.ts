// Runs under several time zones (see scripts/test-timezones.sh): the summary's date is the entry's day.
import { describe, expect, it } from "vitest";
import {
  balanceDue,
  invoiceLabel,
  ordinalSuffix,
  popoverPosition,
  statusText,
  summaryDate,
} from "./popover";

describe("popoverPosition", () => {
  const win = { width: 1440, height: 900 };
  it.each([
    ["beside the anchor", { top: 200, right: 300 }, win, { left: 312, top: 200 }],
    ["kept inside the right edge", { top: 200, right: 1400 }, win, { left: 1084, top: 200 }],
    ["kept above the bottom", { top: 800, right: 300 }, win, { left: 312, top: 408 }],
    ["never above the top margin", { top: -50, right: 300 }, win, { left: 312, top: 12 }],
    [
      "a tiny window keeps the margins",
      { top: 100, right: 100 },
      { width: 300, height: 300 },
      { left: 12, top: 12 },
    ],
  ])("%s", (_, anchor, size, expected) => {
    expect(popoverPosition(anchor, size)).toEqual(expected);
  });

  it("sits top right when restored without an anchor", () => {
    expect(popoverPosition(null, win)).toEqual({ right: 24, top: 80 });
  });
});

describe("summary texts", () => {
  it.each([
    [1, "st"],
    [2, "nd"],
    [3, "rd"],
    [4, "th"],
    [11, "th"],
    [12, "th"],
    [13, "th"],
    [21, "st"],
    [22, "nd"],
    [23, "rd"],
    [30, "th"],
    [31, "st"],
  ])("day %i takes %s", (day, suffix) => {
    expect(ordinalSuffix(day)).toBe(suffix);
  });

  it("writes the entry's own day, not the day before or after", () => {
    expect(summaryDate("2027-03-01")).toMatch(/ 1st /);
    expect(summaryDate("2027-03-13")).toMatch(/ 13th /);
  });

  it("pads invoice numbers, keeps balances at or above 0 and reads statuses", () => {
    expect([invoiceLabel(42), invoiceLabel(12345), invoiceLabel(null)]).toEqual([
      "INV-0042",
      "INV-12345",
      null,
    ]);
    expect([balanceDue(1200, 200), balanceDue(100, 150), balanceDue(undefined, undefined)]).toEqual(
      [1000, 0, 0],
    );
    expect(statusText("in_progress")).toBe("In progress");
  });
});
