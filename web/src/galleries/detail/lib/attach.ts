// Which bookings a collection can be attached to, and how the attach list pages.
import { isSharedRecord, type Booking } from "../../../lib";

export const ATTACH_SEARCH_DEBOUNCE_MS = 250;
export const ATTACH_PAGE_SIZE = 20;

/** Cancelled, shared and standalone bookings take no collection from here. */
export function isAttachableBooking(booking: Booking): boolean {
  if (booking.status === "cancelled") return false;
  if (isSharedRecord(booking)) return false;
  return booking.standalone !== true && booking.is_standalone !== true;
}

/** The name a booking is announced by when a collection moves to it. */
export function attachTargetName(booking: Booking, fallback: string): string {
  const pick = (value: unknown) => (typeof value === "string" ? value.trim() : "");
  return pick(booking.eventTitle) || pick(booking.title) || fallback;
}
