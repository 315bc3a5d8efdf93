// Runs under several time zones (see scripts/test-timezones.sh).
import { formatDateKey, parseDateKey } from "./date_keys";

const ymd = (date: Date | null) =>
  date && [date.getFullYear(), date.getMonth() + 1, date.getDate(), date.getHours()];

describe("parseDateKey", () => {
  it.each([
    ["2024-03-10", [2024, 3, 10, 0]],
    ["  2024-03-10\n", [2024, 3, 10, 0]],
    ["2026-02-30", [2026, 3, 2, 0]],
    ["2026-11-01", [2026, 11, 1, 0]],
    ["2024-3-10", null],
    ["2024-03-1", null],
    ["24-03-10", null],
    ["2024/03/10", null],
    ["2024-03-10T00:00", null],
    ["", null],
  ])("%j gives %j", (text, expected) => {
    expect(ymd(parseDateKey(text))).toEqual(expected);
  });
});

describe("formatDateKey", () => {
  it.each([
    [new Date(2024, 2, 10, 0, 0), "2024-03-10"],
    [new Date(2024, 2, 10, 23, 59), "2024-03-10"],
    [new Date(987, 0, 5), "0987-01-05"],
  ])("%s gives %s", (date, key) => {
    expect(formatDateKey(date)).toBe(key);
  });

  it("round-trips with parseDateKey across the daylight-saving changes", () => {
    for (const key of [
      "2026-03-08",
      "2026-03-09",
      "2026-03-29",
      "2026-10-25",
      "2026-11-01",
      "2026-12-31",
    ]) {
      expect(formatDateKey(parseDateKey(key)!)).toBe(key);
    }
  });
});
