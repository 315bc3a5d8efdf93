// Runs under several time zones (see scripts/test-timezones.sh): weeks and months are local dates.
import { describe, expect, it } from "vitest";
import { toLocalDateKey } from "../../ui";
import { monthsToLoad, shiftPeriod, todayKey, weekDays } from "./periods";

const day = (y: number, m: number, d: number) => new Date(y, m - 1, d);

describe("periods", () => {
  it("start weeks on the Sunday on or before the day", () => {
    expect(weekDays(day(2027, 7, 31)).map(toLocalDateKey)).toEqual([
      "2027-07-25",
      "2027-07-26",
      "2027-07-27",
      "2027-07-28",
      "2027-07-29",
      "2027-07-30",
      "2027-07-31",
    ]);
  });

  it.each<[string, "month" | "week" | "day", Date, Date, string[]]>([
    ["a month", "month", day(2027, 7, 1), day(2027, 7, 31), ["2027-07"]],
    ["a week inside one month", "week", day(2027, 7, 14), day(2027, 7, 14), ["2027-07"]],
    [
      "a week across two months",
      "week",
      day(2027, 6, 30),
      day(2027, 6, 30),
      ["2027-06", "2027-07"],
    ],
    [
      "a week that ends on the month's last day",
      "week",
      day(2027, 7, 31),
      day(2027, 7, 31),
      ["2027-07"],
    ],
    ["the week after July 31st", "week", day(2027, 8, 7), day(2027, 8, 7), ["2027-08"]],
    [
      "a week starting in the last month",
      "week",
      day(2027, 9, 2),
      day(2027, 9, 2),
      ["2027-08", "2027-09"],
    ],
    [
      "a week across the year's end",
      "week",
      day(2027, 1, 1),
      day(2027, 1, 1),
      ["2026-12", "2027-01"],
    ],
    ["a day", "day", day(2027, 7, 31), day(2027, 7, 31), ["2027-07"]],
  ])("%s loads %j", (_, view, anchor, selected, months) => {
    expect(monthsToLoad(view, anchor, selected)).toEqual(months);
  });

  it("move a week from Saturday the 31st into the next month, anchor and all", () => {
    const next = shiftPeriod("week", { anchor: day(2027, 7, 31), selected: day(2027, 7, 31) }, 1);
    expect(toLocalDateKey(next.selected)).toBe("2027-08-07");
    expect(toLocalDateKey(next.anchor)).toBe("2027-08-07");
  });

  it("move a month without moving the selected day", () => {
    const dates = { anchor: day(2027, 1, 31), selected: day(2027, 1, 31) };
    const next = shiftPeriod("month", dates, 1);
    expect(toLocalDateKey(next.anchor)).toBe("2027-02-01");
    expect(next.selected).toBe(dates.selected);
    expect(toLocalDateKey(shiftPeriod("day", dates, -1).selected)).toBe("2027-01-30");
  });

  it("take today from the local clock, late in the evening as early in the morning", () => {
    expect(todayKey(new Date(2027, 2, 1, 23, 59))).toBe("2027-03-01");
    expect(todayKey(new Date(2027, 2, 1, 0, 0))).toBe("2027-03-01");
  });
});
