// How bookings are shown: the client and the catalogue populated, the collections counted,
// shared bookings marked with their owner and the access they give, and the list filters.
import type { RouteContext } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { fail, findIn, matches, number, page, publicRecord, userId } from "./store.ts";

export const STATUS_GROUP: Record<string, string> = {
  pending: "upcoming",
  pending_studio_approval: "upcoming",
  awaiting_payment: "upcoming",
  awaiting_confirmation: "upcoming",
  active: "upcoming",
  overdue: "upcoming",
  in_selection: "in_progress",
  ready_to_edit: "in_progress",
  edited: "in_progress",
  shoot_done: "in_progress",
  delivered: "delivered",
  completed: "delivered",
  cancelled: "cancelled",
  declined: "cancelled",
};

export const PAYMENT_METHODS = new Set(["bank_transfer", "cash", "other"]);

/** The status a booking takes when it is moved to a group. */
export const GROUP_ENTRY_STATUS: Record<string, string> = {
  upcoming: "active",
  in_progress: "in_selection",
  delivered: "delivered",
  cancelled: "cancelled",
};

const OWNER_NAMES: Record<string, string> = { "user-cleo": "Cleo Marsh", "user-hugo": "Hugo Lind" };

export function ownerNameOf(state: ServiceState, ownerId: unknown): string {
  const user = state.user(String(ownerId));
  return typeof user?.name === "string" ? user.name : (OWNER_NAMES[String(ownerId)] ?? "Studio");
}

export const balanceOf = (booking: ServiceRecord): number =>
  Math.max(0, number(booking.totalAmount) - number(booking.amountPaid));

export function paymentStatusOf(booking: ServiceRecord): string {
  const paid = number(booking.amountPaid);
  if (number(booking.totalAmount) > 0 && balanceOf(booking) === 0) return "paid";
  return paid > 0 ? "partial" : "unpaid";
}

/** The booking-member record that shares this booking with the user, if any. */
export function shareOf(state: ServiceState, bookingId: unknown, user: string) {
  return state
    .collection("bookingMembers")
    .find((m) => m.booking_id === bookingId && m.user_id === user);
}

export function clientOf(state: ServiceState, booking: ServiceRecord): ServiceRecord | null {
  const id = booking.clientId;
  return typeof id === "string"
    ? (state.collection("clients").find((c) => c._id === id) ?? null)
    : null;
}

export function bookingEvents(state: ServiceState, bookingId: unknown): ServiceRecord[] {
  return state.collection("events").filter((e) => e.booking_id === bookingId);
}

/** The booking as the page reads it, seen by `viewer`. */
export function bookingAnswer(state: ServiceState, booking: ServiceRecord, viewer: string) {
  const client = clientOf(state, booking);
  const byId = (name: string, ids: unknown) =>
    ((ids as string[] | undefined) ?? []).map(
      (id) => state.collection(name).find((r) => r._id === id) ?? id,
    );
  const answer: ServiceRecord = {
    ...publicRecord(booking),
    clientId: client
      ? {
          _id: client._id,
          name: client.name,
          email: client.email,
          phone: client.phone,
          instagramHandle: client.instagramHandle,
          avatarUrl: client.avatarUrl,
          channel: client.channel,
        }
      : null,
    client_name: client?.name ?? null,
    serviceIds: byId("services", booking.serviceIds).map((s) =>
      typeof s === "object" ? publicRecord(s) : s,
    ),
    addOnIds: byId("addOns", booking.addOnIds).map((a) =>
      typeof a === "object" ? publicRecord(a) : a,
    ),
    booking_code: booking.bookingCode,
    paymentStatus: paymentStatusOf(booking),
    isOverdue: booking.status === "overdue",
    events: bookingEvents(state, booking._id).map((e) => ({ _id: e._id, title: e.title })),
  };
  delete answer.gallery_settings;
  delete answer.payments;
  if (booking.owner_id !== viewer) {
    const share = shareOf(state, booking._id, viewer);
    const name = ownerNameOf(state, booking.owner_id);
    Object.assign(answer, {
      isShared: true,
      is_shared: true,
      owner: { name, avatar_url: null },
      owner_name: name,
      access: {
        is_owner: managesBooking(state, booking, viewer),
        permissions: share?.permissions ?? {},
        allowed_event_ids: share?.allowed_event_ids ?? [],
      },
    });
  }
  return answer;
}

/**
 * A member whose membership lets them create bookings for a studio manages the bookings they
 * made there as its owner would.
 */
export function managesBooking(state: ServiceState, booking: ServiceRecord, user: string) {
  if (booking.owner_id === user || booking.createdByUserId !== user) return false;
  return state.collection("memberships").some((m) => {
    const rights = (m.default_permissions ?? {}) as Record<string, unknown>;
    return (
      m.user_id === user &&
      m.owner_user_id === booking.owner_id &&
      (rights.canCreateBookings ?? rights.can_create_bookings) === true
    );
  });
}

/** Bookings the user may open: their own, those shared with them, and their studios'. */
export function visibleBooking(ctx: RouteContext, bookingId: string): ServiceRecord {
  const user = userId(ctx);
  const booking = findIn(ctx.state.collection("bookings"), bookingId, "Booking");
  if (booking.owner_id === user || shareOf(ctx.state, booking._id, user)) return booking;
  if (managesBooking(ctx.state, booking, user)) return booking;
  const member = ctx.state
    .collection("memberships")
    .some(
      (m) => m.user_id === user && m.owner_user_id === booking.owner_id && m.all_bookings_access,
    );
  return member ? booking : fail(404, "Booking not found");
}

/** Only the studio's owner changes a booking's money and status. */
export function ownBooking(ctx: RouteContext, bookingId: string): ServiceRecord {
  const booking = visibleBooking(ctx, bookingId);
  return booking.owner_id === userId(ctx) || managesBooking(ctx.state, booking, userId(ctx))
    ? booking
    : fail(403, "Only the studio that owns this booking can do that");
}

/** Filters of the booking lists: group, status, search, then the page. */
const whenOf = (b: ServiceRecord) => `${String(b.eventDate ?? "")} ${String(b.eventTime ?? "")}`;

const latestFirst = (a: ServiceRecord, b: ServiceRecord) => whenOf(b).localeCompare(whenOf(a));

/** Upcoming work: the next date first, bookings without a date after every dated one. */
function soonestFirst(a: ServiceRecord, b: ServiceRecord): number {
  const undated = Number(!a.eventDate) - Number(!b.eventDate);
  return undated !== 0 ? undated : whenOf(a).localeCompare(whenOf(b));
}

export function filterBookings(
  state: ServiceState,
  bookings: ServiceRecord[],
  query: URLSearchParams,
  defaultLimit = 100,
): ServiceRecord[] {
  const group = query.get("group");
  const status = query.get("status");
  const search = query.get("q");
  const found = bookings
    .filter((b) => !group || STATUS_GROUP[String(b.status)] === group)
    .filter((b) => !status || b.status === status)
    .filter((b) => matches(search, b.title, b.eventTitle, b.bookingCode, clientOf(state, b)?.name))
    .sort(group === "upcoming" ? soonestFirst : latestFirst);
  return page(found, query, defaultLimit);
}

/** The studio's next invoice number. */
export function nextInvoiceNumber(state: ServiceState, ownerId: unknown): number {
  const numbers = state
    .collection("bookings")
    .filter((b) => b.owner_id === ownerId)
    .map((b) => number(b.invoiceNumber));
  return Math.max(1000, ...numbers) + 1;
}
