// Runs under several time zones (see scripts/test-timezones.sh): every expectation is in
// local calendar terms, so it must hold in each of them.
import {
  formatTime12h,
  monthGridCells,
  parseLocalDateKey,
  shiftMonth,
  startOfDay,
  toLocalDateKey,
  toMonthKey,
} from "./calendar_dates";

const ymd = (date: Date | null) =>
  date && [date.getFullYear(), date.getMonth() + 1, date.getDate(), date.getHours()];

describe("date and month keys", () => {
  it.each([
    [new Date(2026, 5, 14, 23, 59, 59), "2026-06-14", "2026-06"],
    [new Date(2026, 0, 1, 0, 0, 0), "2026-01-01", "2026-01"],
    [new Date(2024, 1, 29, 12), "2024-02-29", "2024-02"],
    // The last hour of the year stays in the old year in every zone.
    [new Date(2025, 11, 31, 23, 30), "2025-12-31", "2025-12"],
  ])("%s gives %s and %s", (date, dateKey, monthKey) => {
    expect(toLocalDateKey(date)).toBe(dateKey);
    expect(toMonthKey(date)).toBe(monthKey);
  });

  it("round-trips every day of a year with a daylight-saving change", () => {
    let date = new Date(2026, 0, 1);
    for (let i = 0; i < 365; i++) {
      const key = toLocalDateKey(date);
      expect(toLocalDateKey(parseLocalDateKey(key)!)).toBe(key);
      date = new Date(date.getFullYear(), date.getMonth(), date.getDate() + 1);
    }
    expect(toLocalDateKey(date)).toBe("2027-01-01");
  });
});

describe("parseLocalDateKey", () => {
  it.each([
    ["2026-06-14", [2026, 6, 14, 0]],
    ["2026-02-30", [2026, 3, 2, 0]],
    ["2026-13-01", [2027, 1, 1, 0]],
    ["2026-6-4", [2026, 6, 4, 0]],
    ["0099-01-01", [99, 1, 1, 0]],
    ["2026-02", null],
    ["2026-02-01-05", null],
    ["2026-xx-01", null],
    ["2026--01", null],
    ["", null],
  ])("%j gives %j", (text, expected) => {
    expect(ymd(parseLocalDateKey(text))).toEqual(expected);
  });
});

describe("startOfDay and shiftMonth", () => {
  it("moves to local midnight of the same day", () => {
    expect(ymd(startOfDay(new Date(2026, 2, 8, 23, 59)))).toEqual([2026, 3, 8, 0]);
    expect(startOfDay(new Date(2026, 10, 1, 1, 30)).getMinutes()).toBe(0);
  });

  it.each([
    [new Date(2026, 0, 31), 1, [2026, 2, 1, 0]],
    [new Date(2026, 0, 31), -1, [2025, 12, 1, 0]],
    [new Date(2026, 11, 15), 1, [2027, 1, 1, 0]],
    [new Date(2026, 4, 20), 0, [2026, 5, 1, 0]],
    [new Date(2026, 4, 20), -17, [2024, 12, 1, 0]],
  ])("%s shifted by %i gives %j", (date, n, expected) => {
    expect(ymd(shiftMonth(date, n))).toEqual(expected);
  });
});

describe("monthGridCells", () => {
  const summary = (date: Date, weekStartsOn: 0 | 1 = 0) => {
    const cells = monthGridCells(date, weekStartsOn);
    return {
      count: cells.length,
      leading: cells.findIndex((c) => c.day === 1),
      first: cells[0].key,
      last: cells[cells.length - 1].key,
    };
  };

  it.each([
    // February 2015 starts on a Sunday and has 28 days: exactly four full weeks.
    [
      "Feb 2015",
      new Date(2015, 1, 10),
      { count: 28, leading: 0, first: "2015-02-01", last: "2015-02-28" },
    ],
    // June 2026 starts on a Monday: one pad cell, 30 days, 4 end pads.
    [
      "Jun 2026",
      new Date(2026, 5, 14),
      { count: 35, leading: 1, first: "pad-start-0", last: "pad-end-34" },
    ],
    // August 2026 starts on a Saturday: six pads, 31 days, 5 end pads.
    [
      "Aug 2026",
      new Date(2026, 7, 1),
      { count: 42, leading: 6, first: "pad-start-0", last: "pad-end-41" },
    ],
    // February 2024 (leap) starts on a Thursday.
    [
      "Feb 2024",
      new Date(2024, 1, 29),
      { count: 35, leading: 4, first: "pad-start-0", last: "pad-end-34" },
    ],
    // March 2026 holds the North American daylight-saving change.
    [
      "Mar 2026",
      new Date(2026, 2, 8),
      { count: 35, leading: 0, first: "2026-03-01", last: "pad-end-34" },
    ],
  ])("%s", (_label, date, expected) => {
    expect(summary(date)).toEqual(expected);
  });

  it("keys pad cells by position and days by their date key", () => {
    const cells = monthGridCells(new Date(2026, 5, 1));
    expect(cells.slice(0, 3)).toEqual([
      { key: "pad-start-0", date: null, day: null },
      { key: "2026-06-01", date: new Date(2026, 5, 1), day: 1 },
      { key: "2026-06-02", date: new Date(2026, 5, 2), day: 2 },
    ]);
    expect(cells.filter((c) => c.day !== null).map((c) => c.day)).toEqual(
      Array.from({ length: 30 }, (_, i) => i + 1),
    );
    expect(cells.slice(31).map((c) => c.key)).toEqual([
      "pad-end-31",
      "pad-end-32",
      "pad-end-33",
      "pad-end-34",
    ]);
  });

  it.each([
    // Weeks starting on Monday: a month starting on Sunday has six leading blanks.
    ["Feb 2015", new Date(2015, 1, 1), 6, 35],
    ["Jun 2026", new Date(2026, 5, 1), 0, 35],
    ["Aug 2026", new Date(2026, 7, 1), 5, 42],
  ])("%s with Monday weeks has %i leading blanks", (_label, date, leading, count) => {
    expect(summary(date, 1)).toMatchObject({ leading, count });
  });
});

describe("formatTime12h", () => {
  it.each([
    ["00:05", "12:05 AM"],
    ["12:00", "12:00 PM"],
    ["9:7", "9:07 AM"],
    ["23:59", "11:59 PM"],
    ["13:30:15", "1:30 PM"],
    ["noon", "noon"],
    ["ab:cd", "ab:cd"],
    ["9:", "9:"],
    ["", null],
    ["   ", null],
    [null, null],
  ])("%j gives %j", (text, expected) => {
    expect(formatTime12h(text)).toBe(expected);
  });
});

describe("time zone of the run", () => {
  it.runIf(process.env.TZ)("is the one asked for", () => {
    expect(Intl.DateTimeFormat().resolvedOptions().timeZone).toBe(process.env.TZ);
  });
});
