// The booking detail's collaborators card: the booking's galleries are loaded once for the
// access editors; without them the collaborators still show.
import { useEffect, useState } from "react";
import { listBookingEvents, type BookingEvent } from "../../lib";
import { BookingCollaborators } from "./booking_collaborators";

export function BookingCollaboratorsCard({ bookingId }: { bookingId: string }) {
  const [events, setEvents] = useState<BookingEvent[]>([]);
  useEffect(() => {
    let live = true;
    setEvents([]);
    listBookingEvents(bookingId).then(
      (list) => live && setEvents(list),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [bookingId]);
  return (
    <div className="rounded-card bg-nobra-card p-4 ring-1 ring-nobra-border">
      <BookingCollaborators bookingId={bookingId} events={events} />
    </div>
  );
}
