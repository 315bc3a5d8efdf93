// What the user may do with the open gallery. In the own studio everything; in a gallery of a
// booking shared with the user, the booking's access record decides. Whether a gallery counts as
// shared is read from its own booking, found in the own and shared lists.
import { bookingAccessAllows, type BookingAccess, type Booking } from "../../lib";

export interface GalleryRights {
  review: boolean;
  deliver: boolean;
  extra: boolean;
  manageEvents: boolean;
}

export const FULL_RIGHTS: GalleryRights = {
  review: true,
  deliver: true,
  extra: true,
  manageEvents: true,
};

export function findBooking(
  bookingId: string | null | undefined,
  own: readonly Booking[],
  shared: readonly Booking[],
): Booking | null {
  if (!bookingId) return null;
  return own.find((b) => b._id === bookingId) ?? shared.find((b) => b._id === bookingId) ?? null;
}

/** The booking is shared with the user: it is in the shared list or marks itself shared. */
export function isSharedBookingId(
  bookingId: string | null | undefined,
  own: readonly Booking[],
  shared: readonly Booking[],
): boolean {
  if (!bookingId) return false;
  if (shared.some((b) => b._id === bookingId)) return true;
  const booking = own.find((b) => b._id === bookingId);
  return booking?.isShared === true || booking?.is_shared === true;
}

export function galleryRights(
  gallery: { bookingId: string | null; shared: boolean } | null,
  own: readonly Booking[],
  shared: readonly Booking[],
): GalleryRights {
  if (!gallery?.shared) return FULL_RIGHTS;
  const access = findBooking(gallery.bookingId, own, shared)?.access as BookingAccess | undefined;
  return {
    review: bookingAccessAllows(access, "upload_selection"),
    deliver: bookingAccessAllows(access, "upload_edited"),
    extra: false,
    manageEvents: bookingAccessAllows(access, "manage_events"),
  };
}
