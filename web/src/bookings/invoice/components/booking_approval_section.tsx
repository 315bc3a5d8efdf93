// A booking the client made on the public scheduling page waits for the owner's approval.
import { useState } from "react";
import {
  approveBooking,
  declineBooking,
  invalidateBookingCaches,
  type Booking,
} from "../../../lib";
import { Button, ConfirmDialog, useToast } from "../../../ui";
import { failureText } from "./failure_text";

export function BookingApprovalSection({
  booking,
  onBookingUpdated,
}: {
  booking: Booking;
  onBookingUpdated: (booking: Booking) => void;
}) {
  const { showToast } = useToast();
  const [approving, setApproving] = useState(false);
  const [declining, setDeclining] = useState(false);
  const [confirmDecline, setConfirmDecline] = useState(false);
  const bookingId = booking._id as string;

  const approve = async () => {
    setApproving(true);
    try {
      const answer = await approveBooking(bookingId);
      invalidateBookingCaches(bookingId);
      showToast("Booking approved \u2014 the client has been notified");
      onBookingUpdated(answer);
    } catch (failure) {
      showToast(failureText(failure, "Could not approve booking"), "error");
    } finally {
      setApproving(false);
    }
  };

  const decline = async () => {
    setDeclining(true);
    try {
      const answer = await declineBooking(bookingId);
      invalidateBookingCaches(bookingId);
      showToast("Booking declined \u2014 the client has been notified");
      setConfirmDecline(false);
      onBookingUpdated(answer);
    } catch (failure) {
      showToast(failureText(failure, "Could not decline booking"), "error");
    } finally {
      setDeclining(false);
    }
  };

  return (
    <section
      className="flex flex-col gap-3 rounded-[12px] bg-nobra-yellow-soft px-4 py-3 text-nobra-fg"
      data-testid="booking-approval-section"
    >
      <h3 className="text-[13px] font-semibold">Approval needed</h3>
      <p className="text-[12px]">
        This client booked themselves in through your scheduling page. Approve to let them pay and
        secure the slot, or decline if you can't take it on.
      </p>
      <div className="flex gap-2">
        <Button size="sm" disabled={approving || declining} onClick={() => void approve()}>
          {approving ? "Approving…" : "Approve"}
        </Button>
        <Button
          size="sm"
          variant="ghost"
          className="text-nobra-red"
          disabled={approving}
          onClick={() => setConfirmDecline(true)}
        >
          Decline
        </Button>
      </div>
      <ConfirmDialog
        open={confirmDecline}
        title="Decline this booking?"
        description="The client will be notified that you can't take this on. This can't be undone."
        confirmLabel="Decline booking"
        confirmVariant="destructive"
        confirming={declining}
        cancelLabel="Keep pending"
        widthClass="w-[360px]"
        onClose={() => setConfirmDecline(false)}
        onConfirm={decline}
      />
    </section>
  );
}
