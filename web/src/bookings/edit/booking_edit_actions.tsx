// The detail pane's own actions on a booking: editing it, starting a collection from it, and
// booking a delivered one again.
import { useState } from "react";
import { createBooking, type Booking, type Client } from "../../lib";
import { Button, useToast, errorText } from "../../ui";
import { duplicateBookingPayload } from "../lib";
import { NewCollectionWizard, type NewCollectionResult } from "../collections";

export interface BookingEditActionsProps {
  booking: Booking;
  /** Opens the edit dialog; without it (a booking past editing) there is no "Edit". */
  onEdit?: () => void;
  /** Opens a gallery made from the booking; without it no gallery is offered. */
  onCollectionCreated?: (result: NewCollectionResult) => void;
}

/** A new booking for the same client, made from this one. */
export async function duplicateBooking(booking: Booking): Promise<Booking> {
  const answer = await createBooking(duplicateBookingPayload(booking));
  return ((answer as { booking?: Booking }).booking ?? answer) as Booking;
}

/** "Book again": runs the duplicate, shows the new booking, and says while it is busy. */
export function useBookAgain(booking: Booking, onShowBooking: (booking: Booking) => void) {
  const { showToast } = useToast();
  const [duplicating, setDuplicating] = useState(false);
  const bookAgain = async () => {
    setDuplicating(true);
    try {
      onShowBooking(await duplicateBooking(booking));
      showToast("New booking created from this one");
    } catch (failure) {
      showToast(errorText(failure, "Could not duplicate booking"), "error");
    } finally {
      setDuplicating(false);
    }
  };
  return { duplicating, bookAgain };
}

export function BookingEditActions({
  booking,
  onEdit,
  onCollectionCreated,
}: BookingEditActionsProps) {
  const [addingCollection, setAddingCollection] = useState(false);
  return (
    <div className="flex items-center gap-2" data-testid="booking-edit-actions">
      {onCollectionCreated && booking.isStandalone !== true && (
        <Button size="sm" variant="secondary" onClick={() => setAddingCollection(true)}>
          New collection
        </Button>
      )}
      {onEdit && (
        <Button size="sm" variant="secondary" onClick={onEdit}>
          Edit
        </Button>
      )}
      {onCollectionCreated && (
        <NewCollectionWizard
          open={addingCollection}
          onClose={() => setAddingCollection(false)}
          initialBooking={booking}
          initialClient={typeof booking.clientId === "object" ? (booking.clientId as Client) : null}
          onCreated={onCollectionCreated}
        />
      )}
    </div>
  );
}
