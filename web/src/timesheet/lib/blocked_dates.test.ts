import { describe, expect, it } from "vitest";
import type { DateOverride } from "../../lib";
import {
  blockPage,
  filterBlocks,
  namedCalendarIds,
  upcomingBlocks,
  withBlock,
  withoutBlock,
  type BlockedOverride,
} from "./blocked_dates";

const customHours: DateOverride = {
  date: "2027-03-10",
  type: "custom_hours",
  ranges: [{ startTime: "12:00", endTime: "16:00" }],
};

describe("blocking a date", () => {
  it("on two calendars, then on all, leaves one block without calendars and the custom hours", () => {
    const twice = withBlock([customHours], "2027-03-10", ["cal-a", "cal-b"]);
    expect(twice).toEqual([
      customHours,
      { date: "2027-03-10", type: "blocked", calendarIds: ["cal-a", "cal-b"] },
    ]);
    const all = withBlock(twice, "2027-03-10", null);
    expect(all).toEqual([customHours, { date: "2027-03-10", type: "blocked" }]);
    expect(withoutBlock(all, "2027-03-10")).toEqual([customHours]);
  });

  it("leaves other dates' blocks alone", () => {
    const other: DateOverride = { date: "2027-04-01", type: "blocked" };
    expect(withBlock([other], "2027-03-10", null)).toEqual([
      other,
      { date: "2027-03-10", type: "blocked" },
    ]);
  });
});

describe("the upcoming list", () => {
  const blocks: DateOverride[] = [
    { date: "2027-05-01", type: "blocked", calendarIds: ["cal-b"] },
    { date: "2026-12-01", type: "blocked" },
    { date: "2027-01-02", type: "blocked" },
    customHours,
    { date: "2027-02-01", type: "blocked", calendarIds: ["cal-a"] },
  ];

  it("holds blocks from today on in date order, and offers the calendars they name", () => {
    const upcoming = upcomingBlocks(blocks, "2027-01-02");
    expect(upcoming.map((b) => b.date)).toEqual(["2027-01-02", "2027-02-01", "2027-05-01"]);
    expect(namedCalendarIds(upcoming, ["cal-a", "cal-b", "cal-c"])).toEqual(["cal-a", "cal-b"]);
    expect(filterBlocks(upcoming, "cal-a").map((b) => b.date)).toEqual([
      "2027-01-02",
      "2027-02-01",
    ]);
  });

  it("pages 45 blocks as 20, 20 and 5, and moves a page past the end back to the last", () => {
    const many: BlockedOverride[] = Array.from({ length: 45 }, (_, i) => ({
      date: `2028-01-${String(i + 1).padStart(2, "0")}`,
      type: "blocked",
    }));
    const pages = [1, 2, 3].map((n) => blockPage(many, n));
    expect(pages.map((p) => p.rows.length)).toEqual([20, 20, 5]);
    expect(pages.map((p) => p.range)).toEqual(["1–20 of 45", "21–40 of 45", "41–45 of 45"]);
    expect(blockPage(many, 9).page).toBe(3);
    expect(blockPage(many.slice(0, 20), 1).range).toBeNull();
  });
});
