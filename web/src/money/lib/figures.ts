// The Money screen's figures, from the service's dashboard (when there is one) and the one
// worked out from the bookings on the device.
import type {
  CategorySpend,
  ClientReceivable,
  MoneyDashboard,
  MonthlyCollected,
} from "./dashboard";
import { mergeReceivables } from "./open_balances";
import { roundedMean, sumOf } from "./numbers";

export interface MoneyFigures {
  months: MonthlyCollected[];
  average: number;
  collected: number;
  spent: number;
  spentStudio: number;
  spentOnJobs: number;
  net: number;
  setAside: number;
  available: number;
  bucketNames: string[];
  categoryNames: string[];
  spentByCategory: CategorySpend[];
  stillToCollect: number;
  overdue: number;
  overdueCount: number;
  dueSoon: number;
  dueSoonCount: number;
  receivableBookingCount: number;
  clientGroups: ClientReceivable[];
}

export function moneyFigures(service: MoneyDashboard | null, local: MoneyDashboard): MoneyFigures {
  const months =
    service && service.collectedByMonth.length > 0
      ? service.collectedByMonth
      : local.collectedByMonth;
  const monthsSum = sumOf(months.map((m) => m.amount));
  const collected = service?.rangeCollected || monthsSum;
  const spent = service?.spentInPeriod ?? 0;
  const net = service ? service.netCash : collected - spent;
  const buckets = service?.allocationBuckets ?? [];
  const setAside = sumOf(buckets.map((b) => b.balance));
  const receivables = mergeReceivables(service, local);
  const due = service ?? local;
  return {
    months,
    average: roundedMean(months.map((m) => m.amount)),
    collected,
    spent,
    spentStudio: service?.spentStudio ?? 0,
    spentOnJobs: service?.spentOnJobs ?? 0,
    net,
    setAside,
    available: net - setAside,
    bucketNames: buckets.map((b) => b.bucketName),
    categoryNames: (service?.spentByCategory ?? []).map((c) => c.categoryName),
    spentByCategory: service?.spentByCategory ?? [],
    stillToCollect: receivables.totalReceivable,
    overdue: receivables.overdueReceivable,
    overdueCount: receivables.overdueCount,
    dueSoon: due.currentReceivable,
    dueSoonCount: due.currentCount,
    receivableBookingCount: receivables.receivableBookingCount,
    clientGroups: receivables.clientReceivables,
  };
}

/** The first three names joined by " · ", then " +{n} more" for the rest. */
export function namesPreview(names: string[]): string {
  const shown = names.slice(0, 3).join(" · ");
  return names.length > 3 ? `${shown} +${names.length - 3} more` : shown;
}

export const CHART_BAR_AREA_PX = 72;
export const CHART_MIN_BAR_PX = 6;

export function chartBarHeight(amount: number, largest: number): number {
  if (!(amount > 0)) return CHART_MIN_BAR_PX;
  const scale = Math.max(1, largest);
  return Math.max(CHART_MIN_BAR_PX, Math.round((amount / scale) * CHART_BAR_AREA_PX));
}

/** The month marked current, else the last; none without months. */
export function defaultChartMonth(months: MonthlyCollected[]): string | null {
  return (months.find((m) => m.isCurrentMonth) ?? months.at(-1))?.monthKey ?? null;
}

const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

export function spentDetail(
  spent: number,
  studio: number,
  jobs: number,
  fmt: (n: number) => string,
) {
  if (!(spent > 0)) return "No expenses in range";
  const parts = [
    studio > 0 ? `Studio ${fmt(studio)}` : null,
    jobs > 0 ? `Jobs ${fmt(jobs)}` : null,
  ].filter((part): part is string => part !== null);
  return parts.length > 0 ? parts.join(" · ") : "Expenses in range";
}

export function stillToCollectLine(bookings: number, clients: number): string {
  if (bookings === 0) return "No open balances on active bookings";
  return `${plural(bookings, "booking")} · ${plural(clients, "client")} still owe you`;
}

export const bookingCountLabel = (n: number) => plural(n, "booking");

/** Initials of a client: first and last words' first letters, else the first two characters. */
export function clientInitials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return "?";
  if (words.length >= 2) return (words[0][0] + words[words.length - 1][0]).toUpperCase();
  return words[0].slice(0, 2).toUpperCase();
}
