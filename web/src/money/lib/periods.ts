// The periods of the Money area and of its reports, as local calendar dates (YYYY-MM-DD).

export type MoneyPeriodPreset = "6m" | "3m" | "this_month" | "last_month" | "custom";

export interface PeriodSelection {
  preset: MoneyPeriodPreset;
  from: string;
  to: string;
  label: string;
}

export const MONEY_PERIOD_OPTIONS: { value: MoneyPeriodPreset; label: string }[] = [
  { value: "6m", label: "Last 6 months" },
  { value: "3m", label: "Last 3 months" },
  { value: "this_month", label: "This month" },
  { value: "last_month", label: "Last month" },
  { value: "custom", label: "Custom" },
];

const pad = (n: number) => String(n).padStart(2, "0");

export function toLocalIsoDate(date: Date): string {
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** The first day of the month `back` months before now's (year ends crossed as needed). */
const monthStart = (now: Date, back: number) =>
  new Date(now.getFullYear(), now.getMonth() - back, 1);
/** The last day of the month `back` months before now's. */
const monthEnd = (now: Date, back: number) =>
  new Date(now.getFullYear(), now.getMonth() - back + 1, 0);

const longMonthYear = new Intl.DateTimeFormat("en-GB", { month: "long", year: "numeric" });
const shortMonth = new Intl.DateTimeFormat("en-GB", { month: "short" });
const shortMonthYear = new Intl.DateTimeFormat("en-GB", { month: "short", year: "numeric" });

export function moneyPeriod(
  preset: string,
  customFrom?: string,
  customTo?: string,
  now: Date = new Date(),
): PeriodSelection {
  const today = toLocalIsoDate(now);
  switch (preset) {
    case "this_month":
      return {
        preset,
        from: toLocalIsoDate(monthStart(now, 0)),
        to: today,
        label: longMonthYear.format(now),
      };
    case "last_month":
      return {
        preset,
        from: toLocalIsoDate(monthStart(now, 1)),
        to: toLocalIsoDate(monthEnd(now, 1)),
        label: longMonthYear.format(monthStart(now, 1)),
      };
    case "3m": {
      const from = monthStart(now, 2);
      return {
        preset,
        from: toLocalIsoDate(from),
        to: today,
        label: `${shortMonth.format(from)} – ${shortMonthYear.format(now)}`,
      };
    }
    case "custom": {
      const from = customFrom?.trim() || toLocalIsoDate(monthStart(now, 0));
      const to = customTo?.trim() || today;
      return { preset, from, to, label: `${from} – ${to}` };
    }
    default:
      return {
        preset: "6m",
        from: toLocalIsoDate(monthStart(now, 5)),
        to: today,
        label: "Last 6 months",
      };
  }
}

export function periodRange(selection: PeriodSelection): { from: string; to: string } {
  return { from: selection.from, to: selection.to };
}

// ----- report periods -----

export type ReportPeriod =
  "this_month" | "last_month" | "this_quarter" | "ytd" | "last_year" | "custom";

export const REPORT_PERIOD_OPTIONS: { value: ReportPeriod; label: string }[] = [
  { value: "this_month", label: "This month" },
  { value: "last_month", label: "Last month" },
  { value: "this_quarter", label: "This quarter" },
  { value: "ytd", label: "Year to date" },
  { value: "last_year", label: "Last year" },
  { value: "custom", label: "Custom" },
];

export interface DateRange {
  from: string;
  to: string;
}

export function reportPeriodRange(
  period: ReportPeriod,
  custom: DateRange,
  now: Date = new Date(),
): DateRange {
  const today = toLocalIsoDate(now);
  const year = now.getFullYear();
  switch (period) {
    case "this_month":
      return { from: toLocalIsoDate(monthStart(now, 0)), to: today };
    case "last_month":
      return { from: toLocalIsoDate(monthStart(now, 1)), to: toLocalIsoDate(monthEnd(now, 1)) };
    case "this_quarter":
      return { from: toLocalIsoDate(monthStart(now, now.getMonth() % 3)), to: today };
    case "ytd":
      return { from: `${year}-01-01`, to: today };
    case "last_year":
      return { from: `${year - 1}-01-01`, to: `${year - 1}-12-31` };
    case "custom":
      return custom;
  }
}

/** Empty ends, or a start after the end, make a range no report can cover. */
export function isRangeValid(range: DateRange): boolean {
  return range.from !== "" && range.to !== "" && range.from <= range.to;
}

/** YYYY-MM as "March 2025"; other text as it is. */
export function reportMonthLabel(monthKey: string): string {
  const match = /^(\d{4})-(\d{2})$/.exec(monthKey);
  if (!match) return monthKey;
  return longMonthYear.format(new Date(Number(match[1]), Number(match[2]) - 1, 1));
}
