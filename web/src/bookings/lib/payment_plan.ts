// Payment plans: installments stored as shares of the total, turned into dated money rows with
// what is settled, outstanding and overdue. Payments fill the rows strictly in order.
import { calendarDay, compareDays, isRealDate, realDateOrNull, today } from "./calendar_dates";
import { bookingMoneySummary, type BookingRecord } from "./money";
import {
  atLeastZero,
  finiteOrNull,
  isObject,
  numberOr,
  roundCents,
  roundHalfUp,
  roundMoney,
} from "./numbers";

export type InstallmentDueOn = "immediately" | "event_date" | "delivery_date" | "fixed_date";

export interface PaymentScheduleItem {
  _id?: string;
  label: string;
  percent: number;
  dueOn: InstallmentDueOn;
  dueDate?: string;
}

export interface Installment {
  id: string | null;
  label: string;
  amount: number;
  cumulative: number;
  dueDate: string | null;
  settled: boolean;
  outstanding: number;
  overdue: boolean;
}

export interface ScheduleContext {
  eventDate?: string | null;
  deliveryDate?: string | null;
  paymentDueDate?: string | null;
}

export interface ScheduleInput extends ScheduleContext {
  totalAmount: number;
  depositAmount: number;
  amountPaid: number;
  paymentSchedule?: unknown;
}

export const MAX_INSTALLMENTS = 12;
export const INSTALLMENT_SUM_TOLERANCE = 0.5;

function readDueOn(value: unknown): InstallmentDueOn {
  return value === "immediately" || value === "event_date" || value === "delivery_date"
    ? value
    : "fixed_date";
}

export function installmentDueDate(
  dueOn: unknown,
  dueDate: string | null | undefined,
  context: ScheduleContext,
): string | null {
  switch (readDueOn(dueOn)) {
    case "immediately":
      return null;
    case "event_date":
      return realDateOrNull(context.eventDate);
    case "delivery_date":
      return realDateOrNull(context.deliveryDate);
    default:
      return realDateOrNull(dueDate);
  }
}

export function hasPaymentSchedule(booking: BookingRecord): boolean {
  return Array.isArray(booking.paymentSchedule) && booking.paymentSchedule.length > 0;
}

interface Row {
  id: string | null;
  label: string;
  amount: number;
  dueDate: string | null;
}

export function defaultPaymentPlan(total: number, deposit: number, context: ScheduleContext) {
  const dueDate = realDateOrNull(context.paymentDueDate);
  if (deposit > 0 && deposit < total) {
    return [
      { id: null, label: "Deposit", amount: deposit, dueDate: null },
      { id: null, label: "Balance", amount: total - deposit, dueDate },
    ];
  }
  return [{ id: null, label: "Full payment", amount: total, dueDate }];
}

/**
 * A row is overdue once its due day is before today's local day: a payment due today is
 * never late, in any time zone.
 */
function isPastDue(dueDate: string | null, now: Date): boolean {
  const day = calendarDay(dueDate);
  return day !== null && compareDays(day, today(now)) < 0;
}

function planRows(items: unknown[], total: number, context: ScheduleContext): Row[] {
  const rows = items.map((raw, index): Row => {
    const item = isObject(raw) ? raw : {};
    const label = typeof item.label === "string" ? item.label.trim() : "";
    const share = atLeastZero(numberOr(item.percent));
    return {
      id: typeof item._id === "string" ? item._id : null,
      label: label === "" ? `Installment ${index + 1}` : label,
      amount: roundMoney((total * share) / 100),
      dueDate: installmentDueDate(item.dueOn, item.dueDate as string | undefined, context),
    };
  });
  const others = rows.slice(0, -1).reduce((sum, row) => sum + row.amount, 0);
  rows[rows.length - 1].amount = atLeastZero(total - others);
  return rows;
}

export function paymentScheduleRows(input: ScheduleInput, now = new Date()): Installment[] {
  const total = atLeastZero(numberOr(input.totalAmount));
  if (total === 0) return [];
  const paid = atLeastZero(numberOr(input.amountPaid));
  const rows =
    Array.isArray(input.paymentSchedule) && input.paymentSchedule.length > 0
      ? planRows(input.paymentSchedule, total, input)
      : defaultPaymentPlan(total, atLeastZero(numberOr(input.depositAmount)), input);
  let running = 0;
  return rows.map((row) => {
    running += row.amount;
    const outstanding = atLeastZero(Math.min(row.amount, running - paid));
    return {
      ...row,
      cumulative: running,
      settled: running <= paid,
      outstanding,
      overdue: outstanding > 0 && isPastDue(row.dueDate, now),
    };
  });
}

export function bookingPaymentSchedule(booking: BookingRecord, now = new Date()): Installment[] {
  const summary = bookingMoneySummary(booking);
  const dateOf = (value: unknown) => (typeof value === "string" ? value : null);
  return paymentScheduleRows(
    {
      totalAmount: summary.total,
      depositAmount: summary.depositRequired,
      amountPaid: summary.amountPaid,
      paymentDueDate: summary.paymentDueDate,
      paymentSchedule: booking.paymentSchedule,
      eventDate: dateOf(booking.eventDate),
      deliveryDate: dateOf(booking.deliveryDate),
    },
    now,
  );
}

export function nextUnsettledInstallment(rows: Installment[]): Installment | null {
  return rows.find((row) => !row.settled) ?? null;
}

export function installmentPosition(rows: Installment[]): { index: number; total: number } | null {
  if (rows.length <= 1) return null;
  const index = rows.findIndex((row) => !row.settled);
  return index < 0 ? null : { index: index + 1, total: rows.length };
}

export function installmentShareTotal(items: { percent?: unknown }[]): number {
  return items.reduce((total, item) => total + (finiteOrNull(item.percent) ?? 0), 0);
}

export function sharesAddUp(items: { percent?: unknown }[]): boolean {
  return Math.abs(installmentShareTotal(items) - 100) <= INSTALLMENT_SUM_TOLERANCE;
}

export function validateInstallments(items: PaymentScheduleItem[]): string | null {
  if (items.length === 0) return "Add at least one installment.";
  if (items.length > MAX_INSTALLMENTS) return "A plan can have at most 12 installments.";
  if (items.some((item) => (item.label ?? "").trim() === "")) {
    return "Give every installment a name.";
  }
  if (items.some((item) => !((finiteOrNull(item.percent) ?? 0) > 0))) {
    return "Every installment needs a share above 0%.";
  }
  if (!sharesAddUp(items)) {
    const total = roundShare(installmentShareTotal(items));
    return `Shares must add up to 100% \u2014 they currently total ${total}%.`;
  }
  return null;
}

export function roundShare(value: number): number {
  return roundCents(value);
}

export function planFromDepositPercent(
  percent: number,
  dueDate: string | null | undefined,
): PaymentScheduleItem[] {
  const share = Math.min(100, atLeastZero(numberOr(percent)));
  const due = isRealDate(dueDate) ? { dueDate: (dueDate as string).trim() } : {};
  if (share === 0 || share === 100) {
    return [{ label: "Full payment", percent: 100, dueOn: "fixed_date", ...due }];
  }
  return [
    { label: "Deposit", percent: share, dueOn: "fixed_date" },
    { label: "Balance", percent: roundShare(100 - share), dueOn: "fixed_date", ...due },
  ];
}

export function scheduleRowsFromBooking(items: unknown): PaymentScheduleItem[] {
  if (!Array.isArray(items)) return [];
  return items.filter(isObject).map((item) => {
    const row: PaymentScheduleItem = {
      label: typeof item.label === "string" ? item.label : "",
      percent: numberOr(item.percent),
      dueOn: readDueOn(item.dueOn),
    };
    if (typeof item.dueDate === "string" && item.dueDate !== "") row.dueDate = item.dueDate;
    return row;
  });
}

export function amountToPercent(amount: number, total: number): number {
  if (!(total > 0)) return 0;
  return roundHalfUp((numberOr(amount) / total) * 100, 4);
}

export function splitEvenly(items: PaymentScheduleItem[]): PaymentScheduleItem[] {
  if (items.length === 0) return items;
  const share = Math.floor((100 / items.length) * 100) / 100;
  const last = roundShare(100 - share * (items.length - 1));
  return items.map((item, index) => ({
    ...item,
    percent: index === items.length - 1 ? last : share,
  }));
}

/** The editor's "Add installment": the remaining share, or half of the last row's. */
export function addInstallment(items: PaymentScheduleItem[]): PaymentScheduleItem[] {
  const remaining = roundShare(Math.max(0, 100 - installmentShareTotal(items)));
  const label = `Installment ${items.length + 1}`;
  if (remaining > 0 || items.length === 0) {
    return [...items, { label, percent: remaining, dueOn: "fixed_date" }];
  }
  const lastShare = items[items.length - 1].percent;
  const half = roundShare(lastShare / 2);
  return [
    ...items.slice(0, -1),
    { ...items[items.length - 1], percent: roundShare(lastShare - half) },
    { label, percent: half, dueOn: "fixed_date" },
  ];
}

/** The editor's "Remove": the removed share goes to the new last row; the only row stays. */
export function removeInstallment(
  items: PaymentScheduleItem[],
  index: number,
): PaymentScheduleItem[] {
  if (items.length <= 1 || index < 0 || index >= items.length) return items;
  const removed = roundShare(items[index].percent);
  const rest = items.filter((_, position) => position !== index);
  const last = rest[rest.length - 1];
  return [...rest.slice(0, -1), { ...last, percent: roundShare(last.percent + removed) }];
}
