// The month, week and day views: their dates, titles, moves and the months they need loaded.
import { localDate, toLocalDateKey, toMonthKey } from "../../ui";

export type TimesheetViewMode = "month" | "week" | "day";

const addDays = (date: Date, days: number) =>
  localDate(date.getFullYear(), date.getMonth() + 1, date.getDate() + days);

/** The Sunday on or before the date. */
export function weekStart(date: Date): Date {
  return addDays(date, -date.getDay());
}

export function weekDays(selected: Date): Date[] {
  const sunday = weekStart(selected);
  return Array.from({ length: 7 }, (_, i) => addDays(sunday, i));
}

/** Today as a local date key; never the UTC date. */
export function todayKey(now: Date = new Date()): string {
  return toLocalDateKey(now);
}

/**
 * The months (YYYY-MM) whose entries the view shows. A week that runs into another month needs
 * both, or half of it would look empty.
 */
export function monthsToLoad(view: TimesheetViewMode, anchor: Date, selected: Date): string[] {
  if (view === "month") return [toMonthKey(anchor)];
  if (view === "day") return [toMonthKey(selected)];
  const days = weekDays(selected);
  return [...new Set([toMonthKey(days[0]), toMonthKey(days[6])])];
}

export interface PeriodDates {
  anchor: Date;
  selected: Date;
}

/** Previous (-1) or next (1) period: a month keeps the selected day, week and day move it. */
export function shiftPeriod(
  view: TimesheetViewMode,
  dates: PeriodDates,
  step: 1 | -1,
): PeriodDates {
  const { anchor, selected } = dates;
  if (view === "month") {
    return { anchor: localDate(anchor.getFullYear(), anchor.getMonth() + 1 + step, 1), selected };
  }
  const next = addDays(selected, view === "week" ? 7 * step : step);
  return { anchor: next, selected: next };
}

export function periodTitle(view: TimesheetViewMode, dates: PeriodDates): string {
  if (view === "month") {
    return dates.anchor.toLocaleDateString(undefined, { month: "long", year: "numeric" });
  }
  if (view === "week") {
    const sunday = weekStart(dates.selected);
    return `Week of ${sunday.toLocaleDateString(undefined, { month: "short", day: "numeric" })}`;
  }
  return longDay(dates.selected);
}

/** "Saturday, March 20" in the system's locale. */
export function longDay(date: Date): string {
  return date.toLocaleDateString(undefined, { weekday: "long", month: "long", day: "numeric" });
}
