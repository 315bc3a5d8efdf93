// The cancel flow every booking view shares: a target awaiting confirmation, then the request,
// the cache drop and the toasts. Callers move the booking out of their lists before the answer.
import { useCallback, useRef, useState } from "react";
import { cancelBooking, invalidateBookingCaches, type Booking } from "../../../lib";
import { useToast, errorText } from "../../../ui";

export interface CancelBookingOptions<Snapshot> {
  beforeCancel?: (booking: Booking) => Snapshot;
  onCancelled?: (booking: Booking) => void;
  onError?: (booking: Booking, snapshot: Snapshot | undefined) => void;
}

export function useCancelBooking<Snapshot = unknown>(options: CancelBookingOptions<Snapshot> = {}) {
  const [target, setTarget] = useState<Booking | null>(null);
  const [cancelling, setCancelling] = useState(false);
  const { showToast } = useToast();
  const latest = useRef(options);
  latest.current = options;

  const handleCancel = useCallback(async () => {
    const booking = target;
    if (!booking) return;
    const snapshot = latest.current.beforeCancel?.(booking);
    setCancelling(true);
    try {
      await cancelBooking(booking._id as string);
      invalidateBookingCaches(booking._id as string);
      showToast("Booking cancelled \u2014 see it under the Cancelled tab");
      setTarget(null);
      latest.current.onCancelled?.(booking);
    } catch (failure) {
      latest.current.onError?.(booking, snapshot);
      showToast(errorText(failure, "Could not cancel booking"), "error");
    } finally {
      setCancelling(false);
    }
  }, [target, showToast]);

  const close = useCallback(() => setTarget(null), []);
  return { target, setTarget, cancelling, handleCancel, close };
}
