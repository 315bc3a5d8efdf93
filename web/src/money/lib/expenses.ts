// The expenses list: search, category filter, pages of 20 and the spending breakdown.
import type { Expense } from "../../lib";
import { NEUTRAL_COLOUR } from "./allocation";
import { sumOf } from "./numbers";

export const EXPENSES_PAGE_SIZE = 20;
export const EXPENSES_CHANGED_EVENT = "money:expenses-changed";

export function filterExpenses(
  expenses: Expense[],
  search: string,
  categoryId: string | null,
): Expense[] {
  const needle = search.trim().toLowerCase();
  return expenses.filter((e) => {
    if (categoryId && e.category_id !== categoryId) return false;
    if (!needle) return true;
    return [e.title, e.note, e.category_name, e.booking_label].some(
      (field) => typeof field === "string" && field.toLowerCase().includes(needle),
    );
  });
}

export interface PageOf<T> {
  items: T[];
  page: number;
  pageCount: number;
  /** "21–40 of 45". */
  rangeLabel: string;
}

export function pageOf<T>(items: T[], page: number, size: number): PageOf<T> {
  const pageCount = Math.max(1, Math.ceil(items.length / size));
  const shown = Math.min(Math.max(0, page), pageCount - 1);
  const first = shown * size;
  const last = Math.min(items.length, first + size);
  return {
    items: items.slice(first, last),
    page: shown,
    pageCount,
    rangeLabel: `${first + 1}–${last} of ${items.length}`,
  };
}

export interface SpendingEntry {
  key: string;
  name: string;
  color: string;
  total: number;
  /** Whole percent of all spending. */
  share: number;
}

export function spendingBreakdown(expenses: Expense[]): SpendingEntry[] {
  const entries = new Map<string, Omit<SpendingEntry, "share">>();
  for (const e of expenses) {
    const key = e.category_id ?? "uncategorized";
    const entry = entries.get(key) ?? {
      key,
      name: e.category_name ?? "Uncategorized",
      color: (e.category_color as string | null | undefined) ?? NEUTRAL_COLOUR,
      total: 0,
    };
    entry.total += Number(e.amount) || 0;
    entries.set(key, entry);
  }
  const all = sumOf([...entries.values()].map((e) => e.total));
  return [...entries.values()]
    .sort((a, b) => b.total - a.total)
    .map((e) => ({ ...e, share: all > 0 ? Math.round((e.total / all) * 100) : 0 }));
}

const expenseDate = new Intl.DateTimeFormat("en-GB", {
  day: "numeric",
  month: "short",
  year: "numeric",
  timeZone: "UTC",
});

/** "4 Mar 2025"; text that is not a date as written. */
export function formatExpenseDate(text: string): string {
  const date = new Date(`${text}T00:00:00Z`);
  return Number.isNaN(date.getTime()) ? text : expenseDate.format(date);
}

export function autoTagTooltip(source: string | undefined): string | null {
  if (!source || source === "manual") return null;
  return source === "rule"
    ? "Created automatically by a rule"
    : "Created automatically on a schedule";
}
