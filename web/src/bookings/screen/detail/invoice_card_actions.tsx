// The controls in the heading of a live booking's invoice card: editing it and booking it again.
import type { Booking } from "../../../lib";
import { Button, joinClassNames } from "../../../ui";
import { useBookAgain } from "../../edit";
import { CopyIcon, PencilIcon } from "../../../ui";

export interface InvoiceCardActionsProps {
  booking: Booking;
  /** Opens the edit dialog; absent once the booking is past editing. */
  onEdit?: () => void;
  /** Shows the booking made by "Book again"; absent when it may not be booked again. */
  onShowBooking?: (booking: Booking) => void;
}

function BookAgainButton({
  booking,
  onShowBooking,
}: {
  booking: Booking;
  onShowBooking: (booking: Booking) => void;
}) {
  const { duplicating, bookAgain } = useBookAgain(booking, onShowBooking);
  return (
    <Button
      size="sm"
      variant="secondary"
      disabled={duplicating}
      title={duplicating ? "Creating booking…" : undefined}
      onClick={() => void bookAgain()}
    >
      <CopyIcon className={joinClassNames("h-3.5 w-3.5", duplicating && "animate-pulse")} />
      Book again
    </Button>
  );
}

export function InvoiceCardActions({ booking, onEdit, onShowBooking }: InvoiceCardActionsProps) {
  if (!onEdit && !onShowBooking) return null;
  return (
    <div className="flex items-center gap-2" data-testid="invoice-card-actions">
      {onEdit ? (
        <Button size="sm" variant="secondary" onClick={onEdit}>
          <PencilIcon className="h-3.5 w-3.5" />
          Edit booking
        </Button>
      ) : null}
      {onShowBooking ? <BookAgainButton booking={booking} onShowBooking={onShowBooking} /> : null}
    </div>
  );
}
