// The job-cost figures of a booking and how one cost is described.
import type { Expense } from "../../lib";
import { roundCents } from "../lib";

export interface JobCostFigures {
  collected: number;
  spent: number;
  /** Green above 0, red below. */
  margin: number;
}

export function jobCostFigures(collected: number, expenses: Expense[]): JobCostFigures {
  const spent = roundCents(expenses.reduce((sum, e) => sum + (Number(e.amount) || 0), 0));
  return { collected, spent, margin: roundCents(collected - spent) };
}

const utcDay = new Intl.DateTimeFormat("en-GB", {
  day: "numeric",
  month: "short",
  year: "numeric",
  timeZone: "UTC",
});

/** "4 Mar 2025", read as a UTC calendar date so no time zone moves it; other text as stored. */
export function expenseDateText(text: string): string {
  const date = new Date(`${text}T00:00:00Z`);
  return /^\d{4}-\d{2}-\d{2}$/.test(text) && !Number.isNaN(date.getTime())
    ? utcDay.format(date)
    : text;
}

export function autoExpenseTooltip(source: string | undefined): string | null {
  if (!source || source === "manual") return null;
  return source === "rule"
    ? "Created automatically by a rule"
    : "Created automatically on a schedule";
}
