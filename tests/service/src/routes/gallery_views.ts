// How collections are shown: as a booking's collection, as a gallery (selection) and as an
// entry of the gallery list.
import type { ServiceRecord, ServiceState } from "../state.ts";
import { balanceOf, clientOf, ownerNameOf } from "./booking_views.ts";
import { number, publicRecord } from "./store.ts";

export const DESIGN_FIELDS = [
  "color_theme",
  "custom_colors",
  "spacing",
  "roundness",
  "thumbnail_size",
  "cover_template",
  "cover_date",
  "font",
  "music_source",
  "music_url",
  "music_storage_key",
  "music_track_name",
  "music_start_seconds",
  "music_end_seconds",
] as const;

const files = (event: ServiceRecord, key = "files") =>
  (event[key] as ServiceRecord[] | undefined) ?? [];

export function bookingOfEvent(state: ServiceState, event: ServiceRecord): ServiceRecord {
  return state.collection("bookings").find((b) => b._id === event.booking_id) ?? {};
}

/** A collection as its booking lists it; the list form carries `id` only. */
export function collectionAnswer(state: ServiceState, event: ServiceRecord, idOnly = false) {
  const booking = bookingOfEvent(state, event);
  const balance = balanceOf(booking);
  const eligible = number(booking.totalAmount) > 0;
  const override = event.deliverables_payment_override === true;
  const answer: ServiceRecord = {
    ...(idOnly ? { id: event._id } : { _id: event._id }),
    title: event.title,
    sortOrder: event.sortOrder ?? 0,
    selectionStatus: event.selection_status,
    eventDate: event.eventDate ?? null,
    eventTime: event.eventTime ?? null,
    // What an album can be made of: the collection's edited photos.
    album_photo_count: files(event, "edited_files").filter((f) => f.media_type !== "video").length,
    total_photos: files(event).length,
    client_gallery_payment_lock_eligible: eligible,
    client_gallery_payment_locked:
      eligible && !override && balance > 0 && event.client_gallery_payment_lock !== false,
    deliverables_payment_override: override,
    outstanding_balance: balance,
  };
  return answer;
}

export function designOf(event: ServiceRecord): ServiceRecord {
  return Object.fromEntries(DESIGN_FIELDS.map((key) => [key, event[key] ?? null]));
}

/** The gallery of a collection as the gallery screens read it. */
export function selectionAnswer(state: ServiceState, event: ServiceRecord): ServiceRecord {
  const booking = bookingOfEvent(state, event);
  const client = clientOf(state, booking);
  const proofs = files(event);
  return {
    ...publicRecord(event),
    _id: event._id,
    booking_id: event.booking_id ?? null,
    booking_code: booking.bookingCode ?? "",
    booking_name: booking.title ?? "",
    client_name: client?.name ?? "",
    client_avatar_url: client?.avatarUrl ?? null,
    event_title: event.title,
    event_date: event.eventDate ?? null,
    booking_event_date: booking.eventDate ?? null,
    is_standalone: booking.standalone === true,
    total_photos: proofs.length,
    selected_count: proofs.filter((f) => f.selected === true).length,
    skipped_count: 0,
    extra_deliverable_invoices: booking.extraDeliverableInvoices ?? [],
    files: proofs,
    edited_files: files(event, "edited_files"),
    extra_files: files(event, "extra_files"),
    ...designOf(event),
  };
}

export function selectionSummary(event: ServiceRecord): ServiceRecord {
  const proofs = files(event);
  return {
    id: event._id,
    name: event.title,
    total_photos: proofs.length,
    selected_count: proofs.filter((f) => f.selected === true).length,
    status: event.selection_status,
    delivered_at: event.delivered_at || null,
    selection_limit: event.selection_limit ?? 0,
    selection_locked: event.selection_locked === true,
    selection_submitted_at: event.selection_submitted_at ?? null,
    updated_at: event.updated_at ?? null,
    sort_order: event.sort_order ?? 0,
    album_cover: event.album_cover ?? null,
  };
}

/** One booking's galleries in the gallery list. */
export function selectionGroup(
  state: ServiceState,
  booking: ServiceRecord,
  events: ServiceRecord[],
  viewer: string,
): ServiceRecord {
  const client = clientOf(state, booking);
  return {
    booking: {
      id: booking._id,
      name: booking.title,
      date: booking.eventDate ?? null,
      booking_code: booking.bookingCode,
      client_name: client?.name ?? null,
      client_avatar_url: client?.avatarUrl ?? null,
      is_shared: booking.owner_id !== viewer,
      owner_name: ownerNameOf(state, booking.owner_id),
    },
    events: events.map(selectionSummary),
  };
}
