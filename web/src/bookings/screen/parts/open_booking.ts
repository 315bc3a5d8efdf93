// Opening a booking from a list: the cached detail at once, then the fresh record.
import { fetchBookingDetail, peekBookingDetail, type Booking } from "../../../lib";

/**
 * Hands over the cached detail (if any) and then the fetched one. When the fetch fails,
 * `fallback` gets the chance to hand over something else; it is told whether a cached detail
 * was already shown.
 */
export async function openBooking(
  bookingId: string,
  onOpen: (booking: Booking) => void,
  fallback: (hadCached: boolean) => void,
): Promise<void> {
  const cached = peekBookingDetail(bookingId);
  if (cached) onOpen(cached);
  try {
    onOpen(await fetchBookingDetail(bookingId));
  } catch {
    fallback(cached !== undefined);
  }
}
