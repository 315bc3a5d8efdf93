// Booking records arrive with fields in several spellings; these read them one way.
import { config } from "../config";
import { resolveMediaUrl } from "../media_links";
import type { Booking } from "./bookings";
import type { Client } from "./clients";
import type { BookingEvent, EventPaymentLock } from "./collections";
import type { ServiceRecord } from "./records";

/** Trimmed text, or null when absent, not a text or blank. */
function trimmedText(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return trimmed === "" ? null : trimmed;
}

function populated(value: unknown): ServiceRecord | null {
  return value !== null && typeof value === "object" ? (value as ServiceRecord) : null;
}

function firstText(...values: unknown[]): string | null {
  for (const value of values) {
    if (typeof value === "string" && value !== "") return value;
  }
  return null;
}

export function entityId(record: ServiceRecord | null | undefined): string {
  if (!record) return "";
  if (typeof record._id === "string") return record._id;
  return typeof record.id === "string" ? record.id : "";
}

export function withEntityId<T extends ServiceRecord>(record: T): T & { _id: string } {
  return { ...record, _id: entityId(record) };
}

export function galleryPaymentLock(
  event: Partial<BookingEvent> | null | undefined,
): EventPaymentLock {
  const balance = event?.outstanding_balance;
  return {
    locked: event?.client_gallery_payment_locked === true,
    eligible: event?.client_gallery_payment_lock_eligible === true,
    override: event?.deliverables_payment_override === true,
    outstandingBalance: typeof balance === "number" ? balance : 0,
  };
}

export function isSharedRecord(record: ServiceRecord): boolean {
  return record.isShared === true || record.is_shared === true;
}

export function withoutSharedRecords<T extends ServiceRecord>(records: T[]): T[] {
  return records.filter((record) => !isSharedRecord(record));
}

export function ownerName(booking: Booking): string | null {
  return firstText(populated(booking.owner)?.name, booking.owner_name);
}

export function bookingTitle(booking: ServiceRecord): string {
  return firstText(booking.title, booking.eventTitle) ?? "Project";
}

export function bookingClientName(booking: ServiceRecord): string | null {
  return (
    trimmedText(populated(booking.clientId)?.name) ??
    trimmedText(booking.client_name) ??
    trimmedText(booking.clientName)
  );
}

export function bookingClientId(booking: ServiceRecord): string | null {
  if (typeof booking.clientId === "string") return trimmedText(booking.clientId);
  return trimmedText(populated(booking.clientId)?._id);
}

export function bookingCode(booking: ServiceRecord): string | null {
  return trimmedText(booking.bookingCode) ?? trimmedText(booking.booking_code);
}

export type Channel = "instagram" | "whatsapp" | "website" | "email" | "manual";

export const CHANNEL_LABELS: Record<Channel, string> = {
  instagram: "Instagram",
  whatsapp: "WhatsApp",
  website: "Website",
  email: "Email",
  manual: "Manual",
};

export function normalizeChannel(value: unknown): Channel | null {
  if (typeof value !== "string") return null;
  const channel = value.trim().toLowerCase();
  return channel in CHANNEL_LABELS ? (channel as Channel) : null;
}

export function bookingChannel(booking: ServiceRecord): Channel | null {
  return (
    normalizeChannel(populated(booking.clientId)?.channel) ??
    normalizeChannel(populated(booking.leadId)?.channel)
  );
}

export function channelLabel(channel: Channel): string {
  return CHANNEL_LABELS[channel];
}

/** False for profile pictures of the blocked sites (they expire) and for unusable URLs. */
export function isAllowedAvatarHost(url: string | null | undefined): boolean {
  if (!url) return false;
  let host: string;
  try {
    host = new URL(url).hostname.toLowerCase();
  } catch {
    return false;
  }
  return !config.blockedAvatarDomains.some(
    (domain) => host === domain || host.endsWith(`.${domain}`),
  );
}

export function bookingClientAvatarUrl(booking: ServiceRecord): string | null {
  const client = populated(booking.clientId);
  const lead = populated(booking.leadId);
  const url = resolveMediaUrl(
    firstText(
      client?.avatarUrl,
      client?.avatar_url,
      booking.client_avatar_url,
      booking.clientAvatarUrl,
      lead?.avatarUrl,
      lead?.avatar_url,
    ),
  );
  return url !== null && isAllowedAvatarHost(url) ? url : null;
}

export function ownerAvatarUrl(booking: ServiceRecord): string | null {
  const owner = populated(booking.owner);
  return resolveMediaUrl(firstText(owner?.avatar_url, owner?.avatarUrl));
}

export function bookingAvatarUrl(booking: ServiceRecord, includeOwner = false): string | null {
  return bookingClientAvatarUrl(booking) ?? (includeOwner ? ownerAvatarUrl(booking) : null);
}

export function isBookingOfClient(booking: ServiceRecord, client: Client): boolean {
  const clientId = bookingClientId(booking);
  if (clientId !== null && clientId === client._id) return true;
  const name = bookingClientName(booking);
  const clientName = trimmedText(client.name);
  return name !== null && clientName !== null && name.toLowerCase() === clientName.toLowerCase();
}

/** The union by `_id`: the first list's entries win, then the second list's new ones. */
export function mergeById<T extends ServiceRecord>(first: T[], second: T[]): T[] {
  const seen = new Set(first.map((record) => record._id));
  return [...first, ...second.filter((record) => !seen.has(record._id))];
}

export function clientBookings<T extends ServiceRecord>(
  bookings: T[],
  client: Client | null | undefined,
  extra: T[] = [],
): T[] {
  if (!client) return [];
  return mergeById(
    bookings.filter((booking) => isBookingOfClient(booking, client)),
    extra,
  );
}

function handleOf(record: ServiceRecord | null): string | null {
  const text = trimmedText(record?.handle) ?? trimmedText(record?.instagramHandle);
  if (text === null) return null;
  return trimmedText(text.startsWith("@") ? text.slice(1) : text);
}

/** The line that tells how to reach the booking's client. */
export function bookingContactLine(booking: ServiceRecord): string | null {
  const lead = populated(booking.leadId);
  const client = populated(booking.clientId);
  const handle = handleOf(lead) ?? handleOf(client);
  if (bookingChannel(booking) === "instagram" && handle) return `@${handle}`;
  const phone = trimmedText(lead?.phone) ?? trimmedText(client?.phone);
  if (phone) return phone;
  const email = trimmedText(lead?.email) ?? trimmedText(client?.email);
  if (email) return email;
  return handle ? `@${handle}` : null;
}
