// How the drawer sorts notifications: categories, kind labels, day groups and relative times.
import { createdTime, notificationType, type Notification } from "./notification_record";

export type NotificationCategory = "booking" | "payment" | "lead" | "gallery" | "team" | "other";

export const CATEGORY_ORDER: readonly NotificationCategory[] = [
  "booking",
  "payment",
  "lead",
  "gallery",
  "team",
  "other",
];

export const CATEGORY_LABELS: Record<NotificationCategory, string> = {
  booking: "Bookings",
  payment: "Payments",
  lead: "Leads",
  gallery: "Galleries",
  team: "Team",
  other: "Other",
};

export function notificationCategory(type: string): NotificationCategory {
  if (type.startsWith("booking.")) return "booking";
  if (type.startsWith("payment.")) return "payment";
  if (type.startsWith("lead.")) return "lead";
  if (type.startsWith("gallery.") || type.startsWith("album.") || type === "selection.submitted")
    return "gallery";
  if (type.startsWith("collab.")) return "team";
  return "other";
}

const KIND_LABELS: Record<string, string> = {
  "selection.submitted": "Selection",
  "payment.received": "Payment",
  "collab.invited": "Invite",
  "collab.declined": "Invite",
  "collab.accepted": "Collaborator",
  "booking.requested": "Booking request",
  "booking.approved": "Booking",
  "booking.declined": "Booking",
  "booking.reminder": "Reminder",
  "booking.shoot_tomorrow": "Reminder",
  "gallery.liked": "Favourite",
  "gallery.downloaded": "Download",
  "album.commented": "Photobook",
  "album.approved": "Photobook",
  "album.changes_requested": "Photobook",
  "album.moments_submitted": "Photobook",
  "lead.website_inquiry": "Website",
  "lead.email_inquiry": "Email",
  "lead.first_contact": "Inquiry",
  "lead.price_intent": "Inquiry",
  "lead.link_request": "Inquiry",
  "lead.availability_nudge": "Inquiry",
  "lead.integration_disconnected": "Integrations",
};

export function notificationKindLabel(type: string): string {
  return KIND_LABELS[type] ?? (type.startsWith("lead.") ? "Lead" : "Update");
}

/** The categories present in a list, in the fixed order. */
export function presentCategories(list: readonly Notification[]): NotificationCategory[] {
  const present = new Set(list.map((n) => notificationCategory(notificationType(n))));
  return CATEGORY_ORDER.filter((category) => present.has(category));
}

export type DayGroupLabel = "Today" | "Yesterday" | "This week" | "Earlier";

function localMidnight(time: number): number {
  const day = new Date(time);
  day.setHours(0, 0, 0, 0);
  return day.getTime();
}

/** Whole local calendar days between the notification and now (rounded across DST changes). */
function daysBack(created: number, now: number): number {
  return Math.round((localMidnight(now) - localMidnight(created)) / 86_400_000);
}

export function dayGroupLabel(n: Notification, now: number): DayGroupLabel {
  const created = createdTime(n);
  if (Number.isNaN(created)) return "Earlier";
  const days = daysBack(created, now);
  if (days <= 0) return "Today";
  if (days === 1) return "Yesterday";
  if (days <= 6) return "This week";
  return "Earlier";
}

export interface DayGroup {
  label: DayGroupLabel;
  items: Notification[];
}

/** Consecutive notifications with one label form one group. */
export function groupByDay(list: readonly Notification[], now: number): DayGroup[] {
  const groups: DayGroup[] = [];
  for (const n of list) {
    const label = dayGroupLabel(n, now);
    const last = groups[groups.length - 1];
    if (last?.label === label) last.items.push(n);
    else groups.push({ label, items: [n] });
  }
  return groups;
}

export function relativeTime(n: Notification, now: number, locale?: string): string {
  const created = createdTime(n);
  if (Number.isNaN(created)) return "";
  const seconds = Math.max(0, (now - created) / 1000);
  if (seconds < 60) return "Just now";
  if (seconds < 3600) return `${Math.floor(seconds / 60)}m`;
  if (seconds < 86_400) return `${Math.floor(seconds / 3600)}h`;
  if (seconds < 7 * 86_400) return `${Math.floor(seconds / 86_400)}d`;
  return new Date(created).toLocaleDateString(locale, { month: "short", day: "numeric" });
}

/** "99+" above 99. */
export function unreadBadgeText(count: number): string {
  return count > 99 ? "99+" : String(count);
}

/** The studio named by an invitation, for the invite dialog's title. */
export function inviteStudioName(n: Notification): string {
  const meta =
    n.meta !== null && typeof n.meta === "object" ? (n.meta as Record<string, unknown>) : {};
  const named = typeof meta.studioName === "string" ? meta.studioName.trim() : "";
  if (named) return named;
  const title =
    typeof n.title === "string" ? n.title.replace(/\s*invited you\s*$/i, "").trim() : "";
  return title || "A studio";
}
