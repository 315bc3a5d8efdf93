// What clients still owe, worked out on the device from the user's own bookings: the fallback
// when the service's dashboard cannot be had, and the open balances when it sends none.
import { bookingClientId, bookingClientName, bookingTitle } from "../../lib";
import { bookingAmountPaid, bookingTotal, type BookingRecord } from "../../bookings";
import type {
  ClientReceivable,
  MoneyDashboard,
  MonthlyCollected,
  ReceivableBooking,
} from "./dashboard";
import { sumOf } from "./numbers";

const UNASSIGNED = "__unassigned__";

const shortMonthUtc = new Intl.DateTimeFormat("en-GB", { month: "short", timeZone: "UTC" });

/** The six calendar months ending with the current one (UTC), oldest first, all at 0. */
export function localCollectedByMonth(now: Date = new Date()): MonthlyCollected[] {
  const year = now.getUTCFullYear();
  const month = now.getUTCMonth();
  return Array.from({ length: 6 }, (_, index) => {
    const date = new Date(Date.UTC(year, month - 5 + index, 1));
    const monthKey = date.toISOString().slice(0, 7);
    return {
      monthKey,
      monthLabel: shortMonthUtc.format(date),
      amount: 0,
      isCurrentMonth: index === 5,
    };
  });
}

export function groupReceivablesByClient(bookings: ReceivableBooking[]): ClientReceivable[] {
  const groups = new Map<string, ClientReceivable>();
  for (const booking of bookings) {
    const key = booking.clientId ?? UNASSIGNED;
    let group = groups.get(key);
    if (!group) {
      group = {
        clientId: booking.clientId,
        clientName: booking.clientName?.trim() || "Unassigned client",
        bookings: [],
        totalDue: 0,
        bookingCount: 0,
        overdueAmount: 0,
      };
      groups.set(key, group);
    }
    group.bookings.push(booking);
    group.totalDue += booking.amountDue;
    group.bookingCount += 1;
    if (booking.isOverdue) group.overdueAmount += booking.amountDue;
  }
  return [...groups.values()].sort((a, b) => b.totalDue - a.totalDue);
}

const isOwnActiveBooking = (booking: BookingRecord) =>
  !booking.isShared &&
  !booking.is_shared &&
  booking.status !== "cancelled" &&
  !booking.isStandalone;

const isOverdueBooking = (booking: BookingRecord) =>
  booking.paymentStatus === "overdue" ||
  booking.status === "overdue" ||
  booking.status === "awaiting_payment";

/** A dashboard computed from the bookings: money collected and still owed. */
export function openBalancesSummary(
  bookings: BookingRecord[],
  now: Date = new Date(),
): MoneyDashboard {
  const kept = bookings.filter(isOwnActiveBooking);
  const receivable: ReceivableBooking[] = [];
  let collected = 0;
  for (const booking of kept) {
    const paid = bookingAmountPaid(booking);
    collected += paid;
    // The booking model's balance due (total less what was paid), without building the
    // invoice lines the full summary also makes.
    const balance = Math.max(0, bookingTotal(booking) - paid);
    if (!(balance > 0)) continue;
    receivable.push({
      id: String(booking._id ?? ""),
      clientId: bookingClientId(booking),
      clientName: bookingClientName(booking),
      bookingLabel: bookingTitle(booking),
      amountDue: balance,
      dueDate: null,
      isOverdue: isOverdueBooking(booking),
      status: typeof booking.status === "string" ? booking.status : "pending",
    });
  }
  const overdue = receivable.filter((b) => b.isOverdue);
  const current = receivable.filter((b) => !b.isOverdue);
  const months = localCollectedByMonth(now);
  months[months.length - 1].amount = collected;
  const rangeCollected = sumOf(months.map((m) => m.amount));
  return {
    period: "this_month",
    periodLabel: "This month",
    collectedInPeriod: collected,
    previousPeriodCollected: 0,
    collectedChangePercent: null,
    collectedComparisonLabel:
      collected > 0 ? "Totals from your bookings on this device" : "No galleries recorded yet",
    collectedByMonth: months,
    collectedAverage6Months: Math.round(rangeCollected / 6),
    rangeCollected,
    spentInPeriod: 0,
    spentStudio: 0,
    spentOnJobs: 0,
    spentByCategory: [],
    netCash: rangeCollected,
    allocationBuckets: [],
    asOf: now.toISOString(),
    totalReceivable: sumOf(receivable.map((b) => b.amountDue)),
    overdueReceivable: sumOf(overdue.map((b) => b.amountDue)),
    overdueCount: overdue.length,
    currentReceivable: sumOf(current.map((b) => b.amountDue)),
    currentCount: current.length,
    receivableBookingCount: receivable.length,
    clientReceivables: groupReceivablesByClient(receivable),
  };
}

export interface ReceivablesView {
  totalReceivable: number;
  overdueReceivable: number;
  overdueCount: number;
  receivableBookingCount: number;
  clientReceivables: ClientReceivable[];
}

const receivablesOf = (d: MoneyDashboard, withGroups: boolean): ReceivablesView => ({
  totalReceivable: d.totalReceivable,
  overdueReceivable: d.overdueReceivable,
  overdueCount: d.overdueCount,
  receivableBookingCount: d.receivableBookingCount,
  clientReceivables: withGroups ? d.clientReceivables : [],
});

/** The service's open balances when it grouped them; else the device's when it has groups. */
export function mergeReceivables(
  service: MoneyDashboard | null,
  local: MoneyDashboard,
): ReceivablesView {
  if (service && service.clientReceivables.length > 0) return receivablesOf(service, true);
  if (local.clientReceivables.length > 0) return receivablesOf(local, true);
  return receivablesOf(service ?? local, false);
}

export function openBalanceCountLabel(group: ClientReceivable): string {
  const count = group.bookingCount === 1 ? "1 open balance" : `${group.bookingCount} open balances`;
  return group.overdueAmount > 0 ? `${count} · Overdue` : count;
}
