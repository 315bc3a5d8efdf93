// Reading a notification as the service sends it: every field may be missing or of another type.
import type { Notification } from "../../lib";

export type { Notification };

function text(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

function recordOf(value: unknown): Record<string, unknown> {
  return value !== null && typeof value === "object" && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : {};
}

export const notificationId = (n: Notification): string => String(n.id ?? n._id ?? "");
export const notificationType = (n: Notification): string => text(n.type) ?? "";
export const isUnread = (n: Notification): boolean => n.readAt === null || n.readAt === undefined;
export const notificationMeta = (n: Notification) => recordOf(n.meta);
export const notificationHref = (n: Notification) => recordOf(n.href);
export const notificationActions = (n: Notification): string[] =>
  Array.isArray(n.actions) ? n.actions.filter((a): a is string => typeof a === "string") : [];

/** The booking a notification names, directly or through its link. */
export function notificationBookingId(n: Notification): string | null {
  return text(n.bookingId) ?? text(notificationHref(n).bookingId);
}

/** The invite a notification answers, directly or through its link. */
export function notificationInviteId(n: Notification): string | null {
  return text(n.memberId) ?? text(notificationHref(n).memberId);
}

export function createdTime(n: Notification): number {
  return typeof n.createdAt === "string" ? Date.parse(n.createdAt) : Number.NaN;
}

/** An invitation to another studio's team: it opens its own dialog instead of a screen. */
export function isStudioInvite(n: Notification): boolean {
  return (
    notificationType(n) === "collab.invited" &&
    notificationActions(n).includes("accept") &&
    notificationBookingId(n) === null
  );
}

export { text as textField };
