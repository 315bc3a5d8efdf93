// Cancelling the booking from its invoice, after a confirmation.
import type { Booking } from "../../../lib";
import { Button, ConfirmDialog } from "../../../ui";
import { cancelBookingMessage } from "../../lib";
import { useCancelBooking } from "../../screen/parts/use_cancel_booking";

export function CancelBookingButton({
  booking,
  onBookingCancelled,
}: {
  booking: Booking;
  onBookingCancelled: () => void;
}) {
  const { target, setTarget, cancelling, handleCancel, close } = useCancelBooking({
    onCancelled: () => onBookingCancelled(),
  });
  return (
    <>
      <Button
        variant="secondary"
        className="w-full text-nobra-red"
        onClick={() => setTarget(booking)}
      >
        Cancel booking
      </Button>
      <ConfirmDialog
        open={target !== null}
        title="Cancel booking?"
        description={cancelBookingMessage(booking)}
        confirmLabel="Cancel booking"
        confirmVariant="destructive"
        confirming={cancelling}
        cancelLabel="Keep"
        widthClass="w-[360px]"
        onClose={close}
        onConfirm={handleCancel}
      />
    </>
  );
}
