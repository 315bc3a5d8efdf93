// The schedule in a modal, opened from the Bookings screen's header.
import { useEffect, useId } from "react";
import { createPortal } from "react-dom";
import type { Booking } from "../../../lib";
import { CloseIcon, IconButton } from "../../../ui";
import { ScheduleCalendar } from "./schedule_calendar";

export interface ScheduleDialogProps {
  open: boolean;
  onClose: () => void;
  onSelectBooking: (booking: Booking) => void;
  refreshToken: number;
}

export function ScheduleDialog({
  open,
  onClose,
  onSelectBooking,
  refreshToken,
}: ScheduleDialogProps) {
  const titleId = useId();
  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      event.stopImmediatePropagation();
      onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [open, onClose]);
  if (!open) return null;
  return createPortal(
    <div
      className="fixed inset-0 z-[150] flex items-center justify-center bg-black/60 p-4"
      onClick={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        className="nobra-elevated-lg flex max-h-[90vh] w-full max-w-[560px] flex-col overflow-y-auto rounded-card bg-nobra-card p-5 text-nobra-fg ring-1 ring-nobra-border"
      >
        <div className="mb-3 flex items-center">
          <h2 id={titleId} className="flex-1 text-[17px] font-semibold">
            Schedule
          </h2>
          <IconButton aria-label="Close schedule" onClick={onClose}>
            <CloseIcon />
          </IconButton>
        </div>
        <ScheduleCalendar
          refreshToken={refreshToken}
          onSelectBooking={(booking) => {
            onSelectBooking(booking);
            onClose();
          }}
        />
      </div>
    </div>,
    document.body,
  );
}
