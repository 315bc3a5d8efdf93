import { buildQuery, searchParam } from "./query";
import { getJson } from "./json";
import type { Booking, BookingCalendarMonth } from "./records";

export interface BookingsQuery {
  limit?: number;
  skip?: number;
  sharedOnly?: boolean;
  ownedOnly?: boolean;
  standaloneOnly?: boolean;
  group?: string;
  status?: string;
  search?: string;
}

const flag = (on: boolean | undefined) => (on ? "true" : undefined);

/** GET /bookings; a bare boolean asks for shared bookings only. */
export function listBookings(query: BookingsQuery | boolean = {}): Promise<Booking[]> {
  const q = typeof query === "boolean" ? { sharedOnly: query } : query;
  const params = buildQuery({
    limit: q.limit ?? 100,
    skip: q.skip,
    shared_only: flag(q.sharedOnly),
    owned_only: flag(q.ownedOnly),
    standalone_only: flag(q.standaloneOnly),
    group: q.group,
    status: q.status,
    q: searchParam(q.search),
  });
  return getJson<Booking[]>(`/bookings${params}`);
}

export function listSharedBookings(): Promise<Booking[]> {
  return listBookings(true);
}

export function getBooking(bookingId: string): Promise<Booking> {
  return getJson<Booking>(`/bookings/${bookingId}`);
}

/** The month's bookings by day; `month` is YYYY-MM. */
export function getBookingsCalendar(month: string): Promise<BookingCalendarMonth> {
  return getJson<BookingCalendarMonth>(`/bookings/calendar${buildQuery({ month })}`);
}
