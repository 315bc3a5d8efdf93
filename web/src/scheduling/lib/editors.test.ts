import { describe, expect, it } from "vitest";
import type { DateOverride, WeeklyRule } from "../../lib";
import { addBlockedDate, overrideRows, setOverrideTime, setOverrideType } from "./date_overrides";
import { addRange, dayRanges, removeRange, setDayAvailable, updateRange } from "./weekly_rules";

const rule = (dayOfWeek: number, startTime: string, endTime: string): WeeklyRule => ({
  dayOfWeek,
  startTime,
  endTime,
});

describe("weekly rules", () => {
  const week = [rule(1, "08:00", "12:00"), rule(2, "09:00", "17:00"), rule(1, "13:00", "18:00")];

  it("addresses a day's ranges by their place in the whole list", () => {
    expect(dayRanges(week, 1).map((r) => r.index)).toEqual([0, 2]);
    expect(updateRange(week, 2, { endTime: "19:00" })[2]).toEqual(rule(1, "13:00", "19:00"));
    expect(removeRange(week, 0)).toEqual([week[1], week[2]]);
  });

  it("turning a day off and on again leaves it one 09:00 to 17:00 range", () => {
    const back = setDayAvailable(setDayAvailable(week, 1, false), 1, true);
    expect(dayRanges(back, 1).map((r) => r.rule)).toEqual([rule(1, "09:00", "17:00")]);
  });

  it("keeps overlapping ranges", () => {
    expect(dayRanges(addRange(addRange([], 3), 3), 3)).toHaveLength(2);
  });
});

describe("date overrides", () => {
  const custom: DateOverride = {
    date: "2027-03-02",
    type: "custom_hours",
    ranges: [{ startTime: "10:00", endTime: "12:00" }],
  };
  const blocked: DateOverride = { date: "2027-01-05", type: "blocked", calendarIds: ["cal-1"] };

  it("shows rows in date order but edits them by position", () => {
    expect(overrideRows([custom, blocked]).map((row) => row.index)).toEqual([1, 0]);
  });

  it("does not add a date twice", () => {
    expect(addBlockedDate([custom], "2027-03-02")).toBeNull();
    expect(addBlockedDate([custom], "2027-03-03")).toEqual([
      custom,
      { date: "2027-03-03", type: "blocked" },
    ]);
  });

  it("custom hours to blocked and back restore 09:00 to 17:00 and keep the calendars", () => {
    const there = setOverrideType([custom], 0, "blocked");
    expect(there[0]).toEqual({ date: "2027-03-02", type: "blocked" });
    expect(setOverrideType(there, 0, "custom_hours")[0].ranges).toEqual([
      { startTime: "09:00", endTime: "17:00" },
    ]);
    expect(setOverrideType([blocked], 0, "custom_hours")[0].calendarIds).toEqual(["cal-1"]);
  });

  it("editing one time keeps the other", () => {
    expect(setOverrideTime([custom], 0, { endTime: "15:00" })[0].ranges).toEqual([
      { startTime: "10:00", endTime: "15:00" },
    ]);
  });
});
