// The collections (client galleries) of a booking, its gallery settings, publishing, and the
// client's photobook picks (moments).
import { galleryPaymentLock, withEntityId } from "./booking_records";
import { postWithoutPlatform } from "./direct";
import { field, getJson, send, sendJson } from "./json";
import { nonBlank, path } from "./query";
import type { ServiceRecord } from "./records";

/** A collection of a booking; its id is also its gallery's id. */
export interface BookingEvent extends ServiceRecord {
  _id: string;
  title?: string;
  eventDate?: string | null;
  eventTime?: string | null;
  album_photo_count?: number;
  client_gallery_payment_locked?: boolean;
  client_gallery_payment_lock_eligible?: boolean;
  deliverables_payment_override?: boolean;
  outstanding_balance?: number;
}

export interface EventPaymentLock {
  locked: boolean;
  eligible: boolean;
  override: boolean;
  outstandingBalance: number;
}

export interface StandaloneCollection {
  eventId: string;
  bookingId: string;
  eventTitle: string;
}

export interface GallerySettings {
  requireDownloadPin: boolean;
  download_pin_masked?: string | null;
  downloadPin?: string | null;
}

export interface Moments extends ServiceRecord {
  status: string;
  photo_ids: string[];
  event_ids: string[];
  title?: string | null;
  photo_limit: number;
  pick_count?: number;
  invited_at?: string | null;
}

const events = (bookingId: string) => path`/bookings/${bookingId}/events`;

export async function listBookingEvents(bookingId: string): Promise<BookingEvent[]> {
  const answer = await getJson<unknown>(events(bookingId));
  return Array.isArray(answer) ? (answer as BookingEvent[]).map(withEntityId) : [];
}

export async function createBookingEvent(
  bookingId: string,
  input: { title: string; eventDate?: string | null; eventTime?: string | null },
): Promise<BookingEvent> {
  return sendJson("POST", events(bookingId), {
    title: input.title,
    eventDate: nonBlank(input.eventDate),
    eventTime: nonBlank(input.eventTime),
  });
}

/** A collection with no booking of its own (the service makes a bare one around it). */
export function createStandaloneCollection(
  title: string,
  clientId?: string | null,
): Promise<StandaloneCollection> {
  return sendJson("POST", "/bookings/standalone-collection", {
    title,
    clientId: clientId || undefined,
  });
}

export async function renameBookingEvent(
  bookingId: string,
  eventId: string,
  title: string,
): Promise<BookingEvent> {
  return withEntityId(
    await sendJson<BookingEvent>("PATCH", events(bookingId) + path`/${eventId}`, { title }),
  );
}

/** Lets the client have the deliverables before paying in full (or takes that back). */
export async function setDeliverablesPaymentOverride(
  bookingId: string,
  eventId: string,
  override: boolean,
): Promise<EventPaymentLock> {
  const answer = await sendJson<BookingEvent>("PATCH", events(bookingId) + path`/${eventId}`, {
    deliverables_payment_override: override,
  });
  return galleryPaymentLock(answer);
}

export async function deleteBookingEvent(bookingId: string, eventId: string): Promise<void> {
  return send("DELETE", events(bookingId) + path`/${eventId}`);
}

export async function deleteEventFile(
  bookingId: string,
  eventId: string,
  fileId: string,
): Promise<void> {
  return send("DELETE", events(bookingId) + path`/${eventId}/files/${fileId}`);
}

export async function getGallerySettings(bookingId: string): Promise<GallerySettings> {
  return getJson(path`/bookings/${bookingId}/gallery-settings`);
}

/** Switching the PIN off and on again issues a new one. */
export async function updateGallerySettings(
  bookingId: string,
  requireDownloadPin: boolean,
): Promise<GallerySettings> {
  return sendJson("PATCH", path`/bookings/${bookingId}/gallery-settings`, { requireDownloadPin });
}

export async function publishBooking(bookingId: string): Promise<unknown> {
  return postWithoutPlatform(path`/bookings/${bookingId}/publish`);
}

export async function unpublishBooking(bookingId: string): Promise<unknown> {
  return sendJson("POST", path`/bookings/${bookingId}/unpublish`);
}

const moments = (bookingId: string) => path`/bookings/${bookingId}/moments`;

export async function getMoments(bookingId: string): Promise<Moments | null> {
  return field<Moments | null>(await getJson(moments(bookingId)), "moments") ?? null;
}

/** Sets how many photos the client may pick (turning picks on when they are off). */
export async function setMomentsPhotoLimit(
  bookingId: string,
  photoLimit: number,
): Promise<Moments> {
  return field<Moments>(
    await sendJson("PUT", moments(bookingId), { photo_limit: photoLimit }),
    "moments",
  );
}

export async function reopenMoments(bookingId: string): Promise<Moments> {
  return field<Moments>(await sendJson("PUT", moments(bookingId), { reopen: true }), "moments");
}

export async function deleteMoments(bookingId: string): Promise<void> {
  return send("DELETE", moments(bookingId));
}
