// The booking an edit dialog shows: the cached detail at once, then the service's copy.
import { useEffect, useState } from "react";
import { fetchBookingDetail, peekBookingDetail, type Booking } from "../../lib";

/** The freshest record: the cached detail at once, then the service's copy. */
export function useFreshBooking(
  open: boolean,
  booking: Booking,
): { record: Booking; fresh: boolean } {
  const id = booking._id as string;
  const [record, setRecord] = useState<Booking>(booking);
  const [fresh, setFresh] = useState(false);
  useEffect(() => {
    // Closed, the record of this opening is no longer fresh: the next opening waits for its own.
    if (!open) {
      setFresh(false);
      return;
    }
    setRecord((peekBookingDetail(id) as Booking | undefined) ?? booking);
    setFresh(false);
    let live = true;
    fetchBookingDetail(id)
      .then((answer) => live && setRecord(answer as Booking))
      .catch(() => undefined)
      .finally(() => live && setFresh(true));
    return () => {
      live = false;
    };
    // The record given is read when the dialog opens; later changes come through the cache.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, id]);
  return { record, fresh };
}
