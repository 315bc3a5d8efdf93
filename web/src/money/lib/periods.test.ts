// Runs under several time zones (see scripts/test-timezones.sh): periods and report months are local calendar months.
import { describe, expect, it } from "vitest";
import { moneyPeriod, reportMonthLabel, reportPeriodRange, isRangeValid } from "./periods";

const at = (y: number, m: number, d: number) => new Date(y, m - 1, d, 15, 30);

describe("moneyPeriod", () => {
  it.each([
    ["last_month", at(2025, 3, 31), "2025-02-01", "2025-02-28", "February 2025"],
    ["last_month", at(2024, 3, 31), "2024-02-01", "2024-02-29", "February 2024"],
    ["last_month", at(2026, 1, 1), "2025-12-01", "2025-12-31", "December 2025"],
    ["this_month", at(2025, 3, 31), "2025-03-01", "2025-03-31", "March 2025"],
    ["this_month", at(2024, 2, 29), "2024-02-01", "2024-02-29", "February 2024"],
    ["3m", at(2025, 1, 15), "2024-11-01", "2025-01-15", "Nov – Jan 2025"],
    ["3m", at(2025, 3, 31), "2025-01-01", "2025-03-31", "Jan – Mar 2025"],
    ["6m", at(2025, 1, 1), "2024-08-01", "2025-01-01", "Last 6 months"],
    ["6m", at(2024, 2, 29), "2023-09-01", "2024-02-29", "Last 6 months"],
    ["anything else", at(2025, 3, 31), "2024-10-01", "2025-03-31", "Last 6 months"],
  ])("%s on %s runs %s to %s (%s)", (preset, now, from, to, label) => {
    const period = moneyPeriod(preset, undefined, undefined, now);
    expect(period).toMatchObject({ from, to, label });
    expect(period.preset).toBe(preset === "anything else" ? "6m" : preset);
  });

  it("names September by the locale's own short month, whatever it is", () => {
    const label = moneyPeriod("3m", undefined, undefined, at(2025, 11, 4)).label;
    const september = new Intl.DateTimeFormat("en-GB", { month: "short" }).format(at(2025, 9, 1));
    expect(label).toBe(`${september} – Nov 2025`);
  });

  it.each([
    ["2025-01-10", "", "2025-01-10", "2025-03-31"],
    [" 2025-01-10 ", " 2025-02-01 ", "2025-01-10", "2025-02-01"],
    [undefined, undefined, "2025-03-01", "2025-03-31"],
  ])("custom %j to %j", (from, to, wantFrom, wantTo) => {
    expect(moneyPeriod("custom", from, to, at(2025, 3, 31))).toEqual({
      preset: "custom",
      from: wantFrom,
      to: wantTo,
      label: `${wantFrom} – ${wantTo}`,
    });
  });
});

describe("report periods", () => {
  const custom = { from: "2025-06-10", to: "2025-06-01" };
  it.each([
    ["this_quarter", at(2025, 5, 15), "2025-04-01", "2025-05-15"],
    ["this_quarter", at(2025, 12, 31), "2025-10-01", "2025-12-31"],
    ["last_year", at(2025, 5, 15), "2024-01-01", "2024-12-31"],
    ["last_month", at(2025, 1, 1), "2024-12-01", "2024-12-31"],
    ["ytd", at(2025, 5, 15), "2025-01-01", "2025-05-15"],
    ["this_month", at(2025, 5, 15), "2025-05-01", "2025-05-15"],
  ] as const)("%s on %s covers %s to %s", (period, now, from, to) => {
    expect(reportPeriodRange(period, custom, now)).toEqual({ from, to });
  });

  it("refuses a custom range that ends before it starts or has an empty end", () => {
    expect(isRangeValid(reportPeriodRange("custom", custom))).toBe(false);
    expect(isRangeValid({ from: "2025-06-01", to: "" })).toBe(false);
    expect(isRangeValid({ from: "2025-06-01", to: "2025-06-01" })).toBe(true);
  });

  it("labels a month in full", () => {
    expect(reportMonthLabel("2025-03")).toBe("March 2025");
  });
});
