// In-app notifications and their channel preferences.
import { field, getJson, send, sendJson } from "./json";
import { buildQuery, path } from "./query";
import type { ServiceRecord } from "./records";

export type Notification = ServiceRecord;

export interface NotificationPage {
  notifications: Notification[];
  next_cursor: string | null;
}

export type NotificationChannel = "desktop" | "mobile" | "email";

export interface NotificationChannelPreferences {
  paused: Record<NotificationChannel, boolean>;
  categories: {
    id: string;
    label: string;
    description?: string;
    group?: string;
    channels: Partial<Record<NotificationChannel, { enabled: boolean; locked?: boolean }>>;
  }[];
}

export function listNotifications(
  query: { cursor?: string; limit?: number; since?: string } = {},
): Promise<NotificationPage> {
  const params = buildQuery({ cursor: query.cursor, limit: query.limit, since: query.since });
  return getJson(`/notifications${params}`);
}

export async function getUnreadNotificationCount(): Promise<number> {
  const count = field<unknown>(await getJson("/notifications/unread-count"), "count");
  return typeof count === "number" ? count : 0;
}

export async function markNotificationRead(notificationId: string): Promise<unknown> {
  return sendJson("POST", path`/notifications/${notificationId}/read`);
}

export function markAllNotificationsRead(): Promise<unknown> {
  return sendJson("POST", "/notifications/read-all");
}

export async function deleteNotification(notificationId: string): Promise<void> {
  return send("DELETE", path`/notifications/${notificationId}`);
}

export function getNotificationPreferences(): Promise<NotificationChannelPreferences> {
  return getJson("/notifications/preferences");
}

type ChannelSwitches = Partial<Record<NotificationChannel, boolean>>;

/** Sends the changes only; answers the whole preferences. */
export function updateNotificationPreferences(changes: {
  paused?: ChannelSwitches;
  categories?: Record<string, ChannelSwitches>;
}): Promise<NotificationChannelPreferences> {
  return sendJson("PATCH", "/notifications/preferences", changes);
}
