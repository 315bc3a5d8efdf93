// The arithmetic and wording of a member's expense list and of the studio booking picker.
import { bookingAccessAllows, type Booking, type BookingAccess, type Expense } from "../../lib";

export const MEMBER_EXPENSES_PAGE_SIZE = 20;

export function pageCount(count: number): number {
  return Math.max(1, Math.ceil(count / MEMBER_EXPENSES_PAGE_SIZE));
}

/** "21–40 of 48": the numbers of the first and last rows shown, and the whole count. */
export function rangeText(page: number, rows: number, count: number): string {
  const first = page * MEMBER_EXPENSES_PAGE_SIZE + 1;
  return `${first}–${first + Math.max(rows, 1) - 1} of ${count}`;
}

/** Where the list goes after a delete: back one page when the last row of a later page went. */
export function pageAfterDelete(page: number, rowsOnPage: number): number {
  return rowsOnPage === 1 && page > 0 ? page - 1 : page;
}

const ukDate = new Intl.DateTimeFormat("en-GB", {
  day: "numeric",
  month: "short",
  year: "numeric",
  timeZone: "UTC",
});

/** "5 Mar 2026", read in UTC; a text that is no date comes back unchanged. */
export function formatExpenseDate(occurredOn: string): string {
  if (!/^\d{4}-\d{2}-\d{2}/.test(occurredOn)) return occurredOn;
  const date = new Date(`${occurredOn.slice(0, 10)}T00:00:00Z`);
  return Number.isNaN(date.getTime()) ? occurredOn : ukDate.format(date);
}

/** The category, the date, the booking and the note, the absent ones left out. */
export function expenseDetailLine(expense: Expense): string {
  return [
    expense.category_name,
    formatExpenseDate(expense.occurred_on),
    expense.booking_label,
    expense.note,
  ]
    .filter((part): part is string => typeof part === "string" && part.trim() !== "")
    .join(" · ");
}

export function countLine(count: number, periodLabel: string): string {
  return `${count} ${count === 1 ? "expense" : "expenses"} · ${periodLabel}`;
}

/** A live booking the member owns, or on which the member may manage galleries. */
export function canAddGalleryToBooking(booking: Booking): boolean {
  if (booking.status === "cancelled" || booking.status === "declined") return false;
  const access = booking.access as BookingAccess | undefined;
  if (access?.is_owner === true) return true;
  return bookingAccessAllows(access, "manage_events");
}
