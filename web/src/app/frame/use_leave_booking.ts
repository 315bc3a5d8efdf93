// Leaving a booking shared with the user, once the question was confirmed: the service is told,
// the upload flow forgets the booking, and the lists that showed it reload.
import { invalidateBookingCaches, invalidateClientCaches, leaveBooking } from "../../lib";
import { errorText, useToast } from "../../ui";

export function useLeaveBooking(
  forgetBooking: (bookingId: string) => void,
  refreshBookingLists: () => void,
) {
  const { showToast } = useToast();
  return async (bookingId: string | undefined) => {
    if (!bookingId) return;
    try {
      await leaveBooking(bookingId);
      showToast("Left booking");
      forgetBooking(bookingId);
      invalidateBookingCaches();
      invalidateClientCaches();
      refreshBookingLists();
    } catch (error) {
      showToast(errorText(error) || "Failed to leave booking", "error");
    }
  };
}
