import { describe, expect, it } from "vitest";
import { normalizeMoneyDashboard } from "./dashboard";
import { chartBarHeight, clientInitials, moneyFigures, namesPreview, spentDetail } from "./figures";
import { openBalancesSummary } from "./open_balances";

const local = openBalancesSummary([], new Date("2025-03-15T00:00:00Z"));
const fmt = (n: number) => `$${n}`;

describe("moneyFigures", () => {
  it.each([
    [300, 1000, 700, "After money set aside"],
    [1200, 1000, -200, "After money set aside"],
  ])("buckets holding %s from net %s leave %s available", (held, net, available) => {
    const d = normalizeMoneyDashboard({
      netCash: net,
      allocationBuckets: [{ bucketId: "t", balance: held }],
    });
    expect(moneyFigures(d, local)).toMatchObject({ setAside: held, available });
  });

  it("falls back to the device's months, and averages the months shown", () => {
    const f = moneyFigures(null, local);
    expect(f.months).toHaveLength(6);
    expect(f.collected).toBe(0);
    const d = normalizeMoneyDashboard({
      collectedAverage6Months: 999,
      collectedByMonth: [
        { monthKey: "2025-01", amount: 100 },
        { monthKey: "2025-02", amount: 201 },
      ],
    });
    expect(moneyFigures(d, local)).toMatchObject({ average: 151, collected: 301, net: 301 });
  });
});

describe("texts and bars", () => {
  it.each([
    [500, 500, 0, "Studio $500"],
    [500, 200, 300, "Studio $200 · Jobs $300"],
    [500, 0, 0, "Expenses in range"],
    [0, 0, 0, "No expenses in range"],
  ])("spent %s (studio %s, jobs %s) reads %s", (spent, studio, jobs, text) => {
    expect(spentDetail(spent, studio, jobs, fmt)).toBe(text);
  });

  it.each([
    [1, 10000, 6],
    [0, 10000, 6],
    [5000, 10000, 36],
    [10000, 10000, 72],
    [0.5, 0, 36],
  ])("a month of %s beside a largest of %s is %s px", (amount, largest, px) => {
    expect(chartBarHeight(amount, largest)).toBe(px);
  });

  it.each([
    [["Tax"], "Tax"],
    [["A", "B", "C", "D", "E"], "A · B · C +2 more"],
  ])("previews %j", (names, text) => {
    expect(namesPreview(names)).toBe(text);
  });

  it.each([
    ["Maria  de Santos", "MS"],
    ["lena", "LE"],
    ["  ", "?"],
  ])("initials of %j", (name, initials) => {
    expect(clientInitials(name)).toBe(initials);
  });
});
