// The detail pane's own actions on a booking: editing it, and booking a delivered one again.
import { useState } from "react";
import { createBooking, type Booking, type Client } from "../../lib";
import { Button, RefreshIcon, joinClassNames, useToast, errorText } from "../../ui";
import { bookingStatusGroup, duplicateBookingPayload } from "../lib";
import { NewCollectionWizard, type NewCollectionResult } from "../collections";
import { EditBookingDialog } from "./edit_booking_dialog";

export interface BookingEditActionsProps {
  booking: Booking;
  /** Shows a booking in the pane: the edited one, or the one just made from it. */
  onShowBooking: (booking: Booking) => void;
  /** Opens a gallery made from the booking; without it no gallery is offered. */
  onCollectionCreated?: (result: NewCollectionResult) => void;
}

/** A new booking for the same client, made from this one. */
export async function duplicateBooking(booking: Booking): Promise<Booking> {
  const answer = await createBooking(duplicateBookingPayload(booking));
  return ((answer as { booking?: Booking }).booking ?? answer) as Booking;
}

export function BookingEditActions({
  booking,
  onShowBooking,
  onCollectionCreated,
}: BookingEditActionsProps) {
  const { showToast } = useToast();
  const [editing, setEditing] = useState(false);
  const [duplicating, setDuplicating] = useState(false);
  const [addingCollection, setAddingCollection] = useState(false);
  const delivered = bookingStatusGroup(booking.status) === "delivered";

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

  return (
    <div className="flex items-center gap-2" data-testid="booking-edit-actions">
      {delivered && (
        <Button
          size="sm"
          variant="secondary"
          disabled={duplicating}
          title={duplicating ? "Creating booking…" : undefined}
          onClick={() => void bookAgain()}
        >
          <span className={joinClassNames(duplicating && "animate-pulse")}>
            <RefreshIcon />
          </span>
          Book again
        </Button>
      )}
      {onCollectionCreated && booking.isStandalone !== true && (
        <Button size="sm" variant="secondary" onClick={() => setAddingCollection(true)}>
          New collection
        </Button>
      )}
      <Button size="sm" variant="secondary" onClick={() => setEditing(true)}>
        Edit
      </Button>
      <EditBookingDialog
        open={editing}
        booking={booking}
        onClose={() => setEditing(false)}
        onSaved={onShowBooking}
      />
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
