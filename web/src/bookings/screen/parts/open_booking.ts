// Opening a booking from a list: the cached detail at once, then the fresh record.
import { fetchBookingDetail, peekBookingDetail, type Booking } from "../../../lib";

// Only the latest open may hand over its answer: a slow answer for a booking clicked earlier,
// or for one whose pane was closed meanwhile, must not take the pane over.
let latestOpen = 0;

/** Drops the answer of an open still on its way (the pane was closed). */
export function forgetPendingOpen(): void {
  latestOpen += 1;
}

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
  latestOpen += 1;
  const request = latestOpen;
  const cached = peekBookingDetail(bookingId);
  if (cached) onOpen(cached);
  try {
    const fresh = await fetchBookingDetail(bookingId);
    if (request === latestOpen) onOpen(fresh);
  } catch {
    if (request === latestOpen) fallback(cached !== undefined);
  }
}
