// The new-collection wizard's steps and the words each shows.
import { entityId, type Booking, type BookingEvent } from "../../lib";

export type WizardStep = "client" | "booking" | "collection" | "standalone";

export interface WizardHeading {
  title: string;
  description: string | null;
  stepLabel: string | null;
}

export function bookingName(booking: Booking | null): string {
  return booking?.title?.trim() || booking?.eventTitle?.trim() || "";
}

export function collectionTitle(event: BookingEvent | null): string {
  return event?.title?.trim() || "Untitled";
}

export function wizardHeading(
  step: WizardStep,
  naming: boolean,
  clientName: string,
  booking: Booking | null,
): WizardHeading {
  const name = bookingName(booking) || "booking";
  switch (step) {
    case "client":
      return {
        title: "New Collection",
        description: "Pick or type a client name",
        stepLabel: "Step 1 of 3",
      };
    case "booking":
      return {
        title: "Choose booking",
        description: `Bookings for ${clientName || "client"}`,
        stepLabel: "Step 2 of 3",
      };
    case "collection":
      return naming
        ? {
            title: "New Collection",
            description: `Add a collection to ${name} gallery`,
            stepLabel: "Step 3 of 3",
          }
        : { title: `${name} galleries`, description: null, stepLabel: "Step 3 of 3" };
    case "standalone":
      return {
        title: "New Collection",
        description: `No booking needed — just a gallery for ${clientName || "this client"}`,
        stepLabel: null,
      };
  }
}

/** Bookings a new collection may go into. */
export function isOpenForCollections(booking: Booking): boolean {
  return booking.status !== "cancelled" && booking.status !== "completed";
}

const shortDate = new Intl.DateTimeFormat("en-US", {
  month: "short",
  day: "numeric",
  timeZone: "UTC",
});

/** "Wedding — Jun 14", or the title alone without a date. */
export function bookingPickerLabel(booking: Booking): string {
  const title = bookingName(booking) || "Untitled";
  const time = booking.eventDate ? Date.parse(booking.eventDate) : NaN;
  return Number.isNaN(time) ? title : `${title} — ${shortDate.format(new Date(time))}`;
}

export function bookingDateText(booking: Booking): string {
  const time = booking.eventDate ? Date.parse(booking.eventDate) : NaN;
  return Number.isNaN(time) ? "" : shortDate.format(new Date(time));
}

export const idOf = (record: Booking | BookingEvent) => entityId(record);
