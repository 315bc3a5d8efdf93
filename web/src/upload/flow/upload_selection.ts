// The upload selection the frame keeps in the store: the client, booking and gallery an upload
// goes to when its caller leaves them open, and the type last chosen. It is read once, kept in
// step with the current data by the rules below, and written back whole after every change.
import { isBookingOfClient, type Booking, type BookingEvent, type Client } from "../../lib";
import type { UploadType } from "../lib/upload_types";

export const SKIP_UPLOAD_CONFIRM_KEY = "skip_upload_confirm";
export const UPLOAD_WATERMARK_KEY = "upload_watermark_enabled";
export const UPLOAD_SELECTION_KEY = "upload_selection_state";

export interface UploadSelection {
  selectedClient: Client | null;
  manualClientName: string;
  manualEventName: string;
  selectedBooking: Booking | null;
  selectedEventId: string | null;
  uploadType: UploadType;
}

export const EMPTY_UPLOAD_SELECTION: UploadSelection = {
  selectedClient: null,
  manualClientName: "",
  manualEventName: "",
  selectedBooking: null,
  selectedEventId: null,
  uploadType: "selection",
};

const UPLOAD_TYPES: readonly string[] = ["selection", "edited", "extra"];

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The stored object read field by field; anything unreadable falls back to the empty value. */
export function parseUploadSelection(raw: unknown): UploadSelection {
  if (!isRecord(raw)) return EMPTY_UPLOAD_SELECTION;
  const text = (value: unknown) => (typeof value === "string" ? value : "");
  const client = raw.selectedClient;
  const booking = raw.selectedBooking;
  return {
    selectedClient: isRecord(client) && typeof client._id === "string" ? (client as Client) : null,
    manualClientName: text(raw.manualClientName),
    manualEventName: text(raw.manualEventName),
    selectedBooking:
      isRecord(booking) && typeof booking._id === "string" ? (booking as Booking) : null,
    selectedEventId:
      typeof raw.selectedEventId === "string" && raw.selectedEventId !== ""
        ? raw.selectedEventId
        : null,
    uploadType: UPLOAD_TYPES.includes(raw.uploadType as string)
      ? (raw.uploadType as UploadType)
      : "selection",
  };
}

/** No client is selected and a manual client name is written. */
export function isManualClientMode(selection: UploadSelection): boolean {
  return selection.selectedClient === null && selection.manualClientName.trim() !== "";
}

/** A change of the selection; `dropDelivery` also ends a delivery in progress. */
export interface SelectionChange {
  selection: UploadSelection;
  dropDelivery: boolean;
}

const change = (selection: UploadSelection, dropDelivery = false): SelectionChange => ({
  selection,
  dropDelivery,
});

/** A manual client name that matches a client (trimmed, case ignored) becomes that client. */
export function matchManualClient(
  selection: UploadSelection,
  clients: readonly Client[],
): SelectionChange | null {
  if (!isManualClientMode(selection)) return null;
  const wanted = selection.manualClientName.trim().toLowerCase();
  const client = clients.find((c) => (c.name ?? "").trim().toLowerCase() === wanted);
  return client ? change({ ...selection, selectedClient: client, manualClientName: "" }) : null;
}

/** A selected client that is gone takes its booking and gallery with it. */
export function dropMissingClient(
  selection: UploadSelection,
  clients: readonly Client[],
): SelectionChange | null {
  const client = selection.selectedClient;
  if (!client || clients.some((c) => c._id === client._id)) return null;
  return change(
    { ...selection, selectedClient: null, selectedBooking: null, selectedEventId: null },
    true,
  );
}

/** The selected booking must be one of the client's; one that is gets its fresh record. */
export function alignBookingWithClient(
  selection: UploadSelection,
  clientBookings: readonly Booking[],
): SelectionChange | null {
  const { selectedClient: client, selectedBooking: booking } = selection;
  if (!client || !booking) return null;
  const fresh = clientBookings.find((b) => b._id === booking._id);
  if (!fresh || !isBookingOfClient(fresh, client)) {
    return change({ ...selection, selectedBooking: null, selectedEventId: null }, true);
  }
  return fresh === booking ? null : change({ ...selection, selectedBooking: fresh });
}

/** The selected gallery must be one of the booking's; a booking of one gallery selects it. */
export function alignGalleryWithCollections(
  selection: UploadSelection,
  collections: readonly BookingEvent[],
): SelectionChange | null {
  const id = selection.selectedEventId;
  if (id && !collections.some((c) => c._id === id)) {
    return change({ ...selection, selectedEventId: null });
  }
  if (!id && collections.length === 1) {
    return change({ ...selection, selectedEventId: collections[0]._id });
  }
  return null;
}

/** A booking the user no longer reaches leaves the selection, with its gallery. */
export function withoutBooking(
  selection: UploadSelection,
  bookingId: string,
): UploadSelection | null {
  if (selection.selectedBooking?._id !== bookingId) return null;
  return { ...selection, selectedBooking: null, selectedEventId: null };
}

/** Where the user may only deliver, or only review, the type follows that one right. */
export function typeForRights(
  type: UploadType,
  rights: { review: boolean; deliver: boolean },
): UploadType {
  if (rights.deliver && !rights.review) return "edited";
  if (rights.review && !rights.deliver) return "selection";
  return type;
}
