// The service's money dashboard, normalised: each field may come in camelCase or snake_case,
// as a number or as text, or not at all.
import { isRecord, pick, roundedMean, sumOf, textOrNull, toFiniteNumber } from "./numbers";

export interface MonthlyCollected {
  monthKey: string;
  monthLabel: string;
  amount: number;
  isCurrentMonth: boolean;
}

export interface CategorySpend {
  categoryId: string | null;
  categoryName: string;
  categoryColor: string | null;
  total: number;
}

export interface BucketBalance {
  bucketId: string;
  bucketName: string;
  bucketColor: string | null;
  balance: number;
}

export interface ReceivableBooking {
  id: string;
  clientId: string | null;
  clientName: string | null;
  bookingLabel: string | null;
  amountDue: number;
  dueDate: string | null;
  isOverdue: boolean;
  status: string;
}

export interface ClientReceivable {
  clientId: string | null;
  clientName: string;
  bookings: ReceivableBooking[];
  totalDue: number;
  bookingCount: number;
  overdueAmount: number;
}

export interface MoneyDashboard {
  period: string;
  periodLabel: string;
  collectedInPeriod: number;
  previousPeriodCollected: number;
  collectedChangePercent: number | null;
  collectedComparisonLabel: string | null;
  collectedByMonth: MonthlyCollected[];
  collectedAverage6Months: number;
  rangeCollected: number;
  spentInPeriod: number;
  spentStudio: number;
  spentOnJobs: number;
  spentByCategory: CategorySpend[];
  netCash: number;
  allocationBuckets: BucketBalance[];
  asOf: string;
  totalReceivable: number;
  overdueReceivable: number;
  overdueCount: number;
  currentReceivable: number;
  currentCount: number;
  receivableBookingCount: number;
  clientReceivables: ClientReceivable[];
}

type Row = Record<string, unknown>;

const idText = (value: unknown): string | null =>
  typeof value === "string" ? value : typeof value === "number" ? String(value) : null;

/** Each object entry of a list read by `read`; entries it refuses (null) are dropped. */
function listOf<T>(value: unknown, read: (row: Row) => T | null): T[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isRecord).flatMap((row) => {
    const item = read(row);
    return item === null ? [] : [item];
  });
}

function readMonth(row: Row): MonthlyCollected | null {
  const monthKey = textOrNull(pick(row, "monthKey", "month_key"));
  if (!monthKey) return null;
  return {
    monthKey,
    monthLabel: textOrNull(pick(row, "monthLabel", "month_label")) ?? monthKey,
    amount: toFiniteNumber(row.amount),
    isCurrentMonth: row.isCurrentMonth === true || row.is_current_month === true,
  };
}

function readCategory(row: Row): CategorySpend {
  return {
    categoryId: idText(pick(row, "categoryId", "category_id")),
    categoryName: textOrNull(pick(row, "categoryName", "category_name")) ?? "Uncategorized",
    categoryColor: textOrNull(pick(row, "categoryColor", "category_color")),
    total: toFiniteNumber(row.total),
  };
}

function readBucket(row: Row): BucketBalance | null {
  const bucketId = idText(pick(row, "bucketId", "bucket_id"));
  if (!bucketId) return null;
  return {
    bucketId,
    bucketName: textOrNull(pick(row, "bucketName", "bucket_name")) ?? "Bucket",
    bucketColor: textOrNull(pick(row, "bucketColor", "bucket_color")),
    balance: toFiniteNumber(row.balance),
  };
}

function readReceivableBooking(row: Row): ReceivableBooking | null {
  const id = idText(pick(row, "id", "_id"));
  if (!id) return null;
  return {
    id,
    clientId: idText(pick(row, "clientId", "client_id")),
    clientName: textOrNull(pick(row, "clientName", "client_name")),
    bookingLabel: textOrNull(pick(row, "bookingLabel", "booking_label")),
    amountDue: toFiniteNumber(pick(row, "amountDue", "amount_due")),
    dueDate: textOrNull(pick(row, "dueDate", "due_date")),
    isOverdue: row.isOverdue === true || row.is_overdue === true,
    status: textOrNull(row.status) ?? "pending",
  };
}

function readClientGroup(row: Row): ClientReceivable | null {
  const bookings = listOf(row.bookings, readReceivableBooking);
  const sentTotal = toFiniteNumber(pick(row, "totalDue", "total_due"));
  const sentCount = toFiniteNumber(pick(row, "bookingCount", "booking_count"));
  const sentOverdue = toFiniteNumber(pick(row, "overdueAmount", "overdue_amount"));
  const totalDue = sentTotal > 0 ? sentTotal : sumOf(bookings.map((b) => b.amountDue));
  if (!(totalDue > 0)) return null;
  return {
    clientId: idText(row.clientId) ?? idText(row.client_id),
    clientName: textOrNull(pick(row, "clientName", "client_name")) ?? "Unassigned client",
    bookings,
    totalDue,
    bookingCount: sentCount !== 0 ? sentCount : bookings.length,
    overdueAmount:
      sentOverdue > 0
        ? sentOverdue
        : sumOf(bookings.filter((b) => b.isOverdue).map((b) => b.amountDue)),
  };
}

/** The dashboard with every field present, or null when the answer is not an object. */
export function normalizeMoneyDashboard(
  answer: unknown,
  now: Date = new Date(),
): MoneyDashboard | null {
  if (!isRecord(answer)) return null;
  const num = (camel: string, snake: string) => toFiniteNumber(pick(answer, camel, snake));
  const months = listOf(pick(answer, "collectedByMonth", "collected_by_month"), readMonth);
  const monthAmounts = months.map((m) => m.amount);
  const changePercent = pick(answer, "collectedChangePercent", "collected_change_percent");
  const rangeCollected = num("rangeCollected", "range_collected") || sumOf(monthAmounts);
  const spentInPeriod = num("spentInPeriod", "spent_in_period");
  const netCashSent = pick(answer, "netCash", "net_cash");
  const groups = listOf(pick(answer, "clientReceivables", "client_receivables"), readClientGroup);
  return {
    period: textOrNull(answer.period) ?? "this_month",
    periodLabel: textOrNull(pick(answer, "periodLabel", "period_label")) ?? "",
    collectedInPeriod: num("collectedInPeriod", "collected_in_period"),
    previousPeriodCollected: num("previousPeriodCollected", "previous_period_collected"),
    collectedChangePercent: changePercent === undefined ? null : toFiniteNumber(changePercent),
    collectedComparisonLabel: textOrNull(
      pick(answer, "collectedComparisonLabel", "collected_comparison_label"),
    ),
    collectedByMonth: months,
    collectedAverage6Months:
      num("collectedAverage6Months", "collected_average_6_months") || roundedMean(monthAmounts),
    rangeCollected,
    spentInPeriod,
    spentStudio: num("spentStudio", "spent_studio"),
    spentOnJobs: num("spentOnJobs", "spent_on_jobs"),
    spentByCategory: listOf(pick(answer, "spentByCategory", "spent_by_category"), readCategory),
    netCash:
      netCashSent === undefined ? rangeCollected - spentInPeriod : toFiniteNumber(netCashSent),
    allocationBuckets: listOf(pick(answer, "allocationBuckets", "allocation_buckets"), readBucket),
    asOf: textOrNull(pick(answer, "asOf", "as_of")) ?? now.toISOString(),
    totalReceivable: num("totalReceivable", "total_receivable"),
    overdueReceivable: num("overdueReceivable", "overdue_receivable"),
    overdueCount: num("overdueCount", "overdue_count"),
    currentReceivable: num("currentReceivable", "current_receivable"),
    currentCount: num("currentCount", "current_count"),
    receivableBookingCount: num("receivableBookingCount", "receivable_booking_count"),
    clientReceivables: [...groups].sort((a, b) => b.totalDue - a.totalDue),
  };
}
