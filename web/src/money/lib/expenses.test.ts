// Runs under several time zones (see scripts/test-timezones.sh): expense days are calendar days.
import { describe, expect, it } from "vitest";
import type { Expense } from "../../lib";
import {
  autoTagTooltip,
  filterExpenses,
  formatExpenseDate,
  pageOf,
  spendingBreakdown,
} from "./expenses";

const expense = (over: Partial<Expense>): Expense => ({
  id: "e",
  title: "Rent",
  amount: 100,
  occurred_on: "2025-03-04",
  ...over,
});

describe("expense pages", () => {
  const all = Array.from({ length: 45 }, (_, i) => expense({ id: String(i) }));
  it.each([
    [0, 20, "1–20 of 45"],
    [1, 20, "21–40 of 45"],
    [2, 5, "41–45 of 45"],
    [7, 5, "41–45 of 45"],
  ])("page %s holds %s (%s)", (page, size, label) => {
    const shown = pageOf(all, page, 20);
    expect(shown.items).toHaveLength(size);
    expect(shown.pageCount).toBe(3);
    expect(shown.rangeLabel).toBe(label);
  });

  it("has one page when nothing matches", () => {
    expect(pageOf([], 3, 20)).toMatchObject({ page: 0, pageCount: 1, items: [] });
  });
});

describe("filterExpenses", () => {
  const list = [
    expense({ id: "1", title: "Lens", category_id: "gear", category_name: "Gear" }),
    expense({ id: "2", title: "Train", note: "to Porto", booking_label: "Maria — Wedding" }),
    expense({ id: "3", title: "Rent", category_id: "studio" }),
  ];
  it.each([
    ["", null, ["1", "2", "3"]],
    [" PORTO ", null, ["2"]],
    ["wedding", null, ["2"]],
    ["gear", null, ["1"]],
    ["", "studio", ["3"]],
    ["lens", "studio", []],
  ])("search %j in %s", (search, category, ids) => {
    expect(filterExpenses(list, search, category).map((e) => e.id)).toEqual(ids);
  });
});

describe("spending and rows", () => {
  it("shares the bars by total, biggest first", () => {
    const entries = spendingBreakdown([
      expense({ amount: 100, category_id: "b", category_name: "Travel" }),
      expense({ amount: 200, category_id: "a", category_name: "Gear", category_color: "#f00" }),
      expense({ amount: 100, category_id: "a", category_name: "Gear" }),
    ]);
    expect(entries.map((e) => [e.name, e.total, e.share, e.color])).toEqual([
      ["Gear", 300, 75, "#f00"],
      ["Travel", 100, 25, "#8B8D98"],
    ]);
  });

  it.each([
    ["2025-03-04", "4 Mar 2025"],
    ["soon", "soon"],
  ])("dates %s as %s", (text, shown) => {
    expect(formatExpenseDate(text)).toBe(shown);
  });

  it.each([
    ["manual", null],
    [undefined, null],
    ["rule", "Created automatically by a rule"],
    ["schedule", "Created automatically on a schedule"],
  ])("tags %s", (source, tooltip) => {
    expect(autoTagTooltip(source)).toBe(tooltip);
  });
});
