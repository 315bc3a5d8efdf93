// "New gallery" in a studio the user works for: first the studio booking it belongs to.
import { useEffect, useState } from "react";
import { bookingClientName, bookingTitle, listMembershipBookings, type Booking } from "../../lib";
import { ConfirmDialog, PanelRow, SearchPickerPanel, errorText } from "../../ui";
import { formatShortDate, isRealDate } from "../../bookings";
import { canAddGalleryToBooking } from "./member_expenses";

export interface StudioBookingPickerDialogProps {
  open: boolean;
  membershipId: string;
  onClose: () => void;
  onPick: (booking: Booking) => void;
}

type Loaded =
  { kind: "loading" } | { kind: "error"; message: string } | { kind: "ready"; bookings: Booking[] };

export function StudioBookingPickerDialog({
  open,
  membershipId,
  onClose,
  onPick,
}: StudioBookingPickerDialogProps) {
  const [loaded, setLoaded] = useState<Loaded>({ kind: "loading" });
  useEffect(() => {
    if (!open) return;
    let current = true;
    setLoaded({ kind: "loading" });
    listMembershipBookings(membershipId, { limit: 100 }).then(
      (bookings) =>
        current && setLoaded({ kind: "ready", bookings: bookings.filter(canAddGalleryToBooking) }),
      (error: unknown) =>
        current &&
        setLoaded({
          kind: "error",
          message: errorText(error) || "Could not load the studio's bookings",
        }),
    );
    return () => {
      current = false;
    };
  }, [open, membershipId]);

  return (
    <ConfirmDialog
      open={open}
      title="New gallery"
      description="Pick the studio booking this gallery belongs to"
      onClose={onClose}
      widthClass="w-[420px]"
    >
      <SearchPickerPanel
        testId="studio-booking-picker"
        listClassName="max-h-[360px] overflow-y-auto"
        busy={loaded.kind === "loading"}
        error={loaded.kind === "error" ? loaded.message : null}
        empty="No bookings here you can add galleries to."
        rowCount={loaded.kind === "ready" ? loaded.bookings.length : 0}
      >
        {loaded.kind === "ready" &&
          loaded.bookings.map((booking) => (
            <PanelRow
              key={String(booking._id)}
              primary={bookingTitle(booking)}
              secondary={bookingLine(booking)}
              onSelect={() => onPick(booking)}
            />
          ))}
      </SearchPickerPanel>
    </ConfirmDialog>
  );
}

/** The client and the event's date, whichever are known. */
function bookingLine(booking: Booking): string {
  const date = booking.eventDate as string | undefined;
  return [bookingClientName(booking), isRealDate(date) ? formatShortDate(date) : null]
    .filter(Boolean)
    .join(" · ");
}
