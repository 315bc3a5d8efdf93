// The list of notifications: merging pages and live copies, and the caches each one makes stale.
import { invalidateBookingCaches, invalidateLeadCaches, invalidateMoneyDashboard } from "../../lib";
import {
  createdTime,
  isUnread,
  notificationBookingId,
  notificationId,
  notificationType,
  type Notification,
} from "./notification_record";

export const PAGE_SIZE = 40;

/** Incoming first, then the existing ones; the first copy of an id wins; newest first. */
export function mergeNotifications(
  incoming: readonly Notification[],
  existing: readonly Notification[],
): Notification[] {
  const seen = new Set<string>();
  // Each date is read once, not at every comparison: a live copy merges into the whole list.
  const merged: { n: Notification; time: number }[] = [];
  for (const n of [...incoming, ...existing]) {
    const id = notificationId(n);
    if (seen.has(id)) continue;
    seen.add(id);
    const time = createdTime(n);
    merged.push({ n, time: Number.isNaN(time) ? Number.NEGATIVE_INFINITY : time });
  }
  // Array.prototype.sort is stable, so equal times keep the merged order.
  return merged.sort((a, b) => b.time - a.time).map((entry) => entry.n);
}

/** A live copy counts as news when unread, unless a listed copy is unread already. */
export function isLiveNews(n: Notification, listed: readonly Notification[]): boolean {
  if (!isUnread(n)) return false;
  const id = notificationId(n);
  const stored = listed.find((existing) => notificationId(existing) === id);
  return !stored || !isUnread(stored);
}

const BOOKING_KINDS = new Set([
  "selection.submitted",
  "collab.invited",
  "collab.accepted",
  "collab.declined",
  "booking.requested",
]);

/** Drops the cached data a notification tells us is out of date. */
export function invalidateForNotification(n: Notification): void {
  const type = notificationType(n);
  const bookingId = notificationBookingId(n);
  if (type === "payment.received") {
    invalidateMoneyDashboard();
    if (bookingId) invalidateBookingCaches(bookingId);
  } else if (type.startsWith("lead.")) {
    invalidateLeadCaches();
  } else if (BOOKING_KINDS.has(type)) {
    invalidateBookingCaches(bookingId ?? undefined);
  }
}

/** The item with the invite or request settled: only "open" is left to do. */
export function resolveNotification(
  n: Notification,
  resolution: "accepted" | "declined",
): Notification {
  const meta = n.meta !== null && typeof n.meta === "object" ? n.meta : {};
  return { ...n, actions: ["open"], meta: { ...meta, resolution } };
}
