// "New booking": a button that opens the new-booking flow, for screens that start bookings.
import { useState } from "react";
import type { Booking } from "../../../lib";
import { Button, PlusIcon, type ButtonProps } from "../../../ui";
import { NewBookingDialog, type NewBookingDialogProps } from "./new_booking_dialog";

export interface NewBookingButtonProps extends Omit<
  NewBookingDialogProps,
  "open" | "onClose" | "onCreated"
> {
  onCreated?: (booking: Booking) => void;
  label?: string;
  size?: ButtonProps["size"];
  variant?: ButtonProps["variant"];
}

export function NewBookingButton({
  onCreated,
  label = "New booking",
  size,
  variant,
  ...dialog
}: NewBookingButtonProps) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <Button size={size} variant={variant} onClick={() => setOpen(true)}>
        <PlusIcon />
        {label}
      </Button>
      <NewBookingDialog
        {...dialog}
        open={open}
        onClose={() => setOpen(false)}
        onCreated={(booking) => onCreated?.(booking)}
      />
    </>
  );
}
