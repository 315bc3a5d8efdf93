// "New gallery" in a studio the user works for: first the studio booking it belongs to.
import { useEffect, useState } from "react";
import { bookingClientName, bookingTitle, listMembershipBookings, type Booking } from "../../lib";
import { ConfirmDialog, errorText } from "../../ui";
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
      <div className="max-h-[360px] overflow-y-auto" data-testid="studio-booking-picker">
        {loaded.kind === "loading" ? (
          <ul aria-busy="true" className="flex flex-col gap-2">
            {[0, 1, 2].map((row) => (
              <li key={row} className="h-11 animate-pulse rounded-[8px] bg-nobra-overlay-hover" />
            ))}
          </ul>
        ) : loaded.kind === "error" ? (
          <p className="py-4 text-[13px] text-nobra-red">{loaded.message}</p>
        ) : loaded.bookings.length === 0 ? (
          <p className="py-4 text-[13px] text-nobra-gray-400">
            No bookings here you can add galleries to.
          </p>
        ) : (
          <ul className="flex flex-col gap-1">
            {loaded.bookings.map((booking) => {
              const date = booking.eventDate as string | undefined;
              const line = [
                bookingClientName(booking),
                isRealDate(date) ? formatShortDate(date) : null,
              ]
                .filter(Boolean)
                .join(" · ");
              return (
                <li key={String(booking._id)}>
                  <button
                    type="button"
                    onClick={() => onPick(booking)}
                    className="flex w-full flex-col items-start rounded-[8px] px-3 py-2 text-left hover:bg-nobra-overlay-hover"
                  >
                    <span className="text-[14px] font-medium">{bookingTitle(booking)}</span>
                    {line ? <span className="text-[12px] text-nobra-gray-400">{line}</span> : null}
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </div>
    </ConfirmDialog>
  );
}
