// The pipeline board's columns as plain data: sorting bookings into buckets, the optimistic
// move, and putting the service's answer in place. No React here.
import type { Booking } from "../../../lib";
import {
  bookingStatusGroup,
  isBeforeEventEnd,
  PIPELINE_GROUPS,
  type BookingGroup,
  type PipelineGroup,
} from "../../lib";

/** The three shown columns and a hidden bucket for cancelled or declined search hits. */
export type BoardColumns = Record<BookingGroup, Booking[]>;

export const emptyColumns = (): BoardColumns => ({
  upcoming: [],
  in_progress: [],
  delivered: [],
  cancelled: [],
});

/** A status without a group counts as upcoming. */
export function boardGroupOf(booking: Booking): BookingGroup {
  return bookingStatusGroup(booking.status) ?? "upcoming";
}

/** Search hits, each in the bucket of its group. */
export function columnsFromSearch(bookings: Booking[]): BoardColumns {
  const columns = emptyColumns();
  for (const booking of bookings) columns[boardGroupOf(booking)].push(booking);
  return columns;
}

/** The three group lists; an Upcoming booking whose shoot has ended is left out. */
export function columnsFromGroups(
  groups: Partial<Record<PipelineGroup, Booking[]>>,
  now: Date = new Date(),
): BoardColumns {
  const columns = emptyColumns();
  for (const group of PIPELINE_GROUPS) columns[group] = [...(groups[group] ?? [])];
  columns.upcoming = columns.upcoming.filter((booking) => isBeforeEventEnd(booking, now));
  return columns;
}

export function optimisticGroupStatus(group: BookingGroup): string {
  if (group === "in_progress") return "in_selection";
  if (group === "delivered") return "delivered";
  return "active";
}

/** Where the booking is now, or null. */
export function findGroup(columns: BoardColumns, bookingId: string): BookingGroup | null {
  for (const [group, list] of Object.entries(columns) as [BookingGroup, Booking[]][]) {
    if (list.some((booking) => booking._id === bookingId)) return group;
  }
  return null;
}

export function withoutBooking(columns: BoardColumns, bookingId: string): BoardColumns {
  const next = emptyColumns();
  for (const group of Object.keys(columns) as BookingGroup[]) {
    next[group] = columns[group].filter((booking) => booking._id !== bookingId);
  }
  return next;
}

/**
 * The columns with the booking moved to the top of `target` under its optimistic status; null
 * when it is not on the board or already there.
 */
export function movedColumns(
  columns: BoardColumns,
  bookingId: string,
  target: PipelineGroup,
): BoardColumns | null {
  const source = findGroup(columns, bookingId);
  if (source === null || source === target) return null;
  const booking = columns[source].find((b) => b._id === bookingId) as Booking;
  const next = withoutBooking(columns, bookingId);
  next[target] = [{ ...booking, status: optimisticGroupStatus(target) }, ...next[target]];
  return next;
}

/** Sets the service's status on the booking wherever it is now. */
export function withStatus(columns: BoardColumns, bookingId: string, status: string): BoardColumns {
  const next = emptyColumns();
  for (const group of Object.keys(columns) as BookingGroup[]) {
    next[group] = columns[group].map((booking) =>
      booking._id === bookingId ? { ...booking, status } : booking,
    );
  }
  return next;
}

/**
 * The current columns with one booking put back where it was in `before`, at its old place:
 * undoing one refused change must not undo others made since.
 */
export function withBookingPutBack(
  columns: BoardColumns,
  before: BoardColumns,
  bookingId: string,
): BoardColumns {
  const group = findGroup(before, bookingId);
  if (group === null) return columns;
  const index = before[group].findIndex((booking) => booking._id === bookingId);
  const next = withoutBooking(columns, bookingId);
  next[group].splice(Math.min(index, next[group].length), 0, before[group][index]);
  return next;
}
