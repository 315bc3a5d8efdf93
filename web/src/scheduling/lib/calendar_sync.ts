// The calendar rows: which integration and switch belong to a platform, and what its row says.
import type { Integration, IntegrationChannel } from "../../lib";
import { syncedAgoText } from "./synced_ago";

export type CalendarPlatform = "google_calendar" | "microsoft_calendar";

export const CALENDAR_PLATFORMS: readonly CalendarPlatform[] = [
  "google_calendar",
  "microsoft_calendar",
];

export const CALENDAR_PLATFORM_LABELS: Record<CalendarPlatform, string> = {
  google_calendar: "Google Calendar",
  microsoft_calendar: "Outlook Calendar",
};

export const CALENDAR_POLL_INTERVAL_MS = 3_000;
export const CALENDAR_POLL_TIMEOUT_MS = 120_000;

export const WAITING_TEXT =
  "Finish connecting in the browser window that opened, then come back here.";

/** The channel's switch when there is one; a connected calendar without one syncs. */
export function isSyncOn(
  platform: CalendarPlatform,
  integration: Integration | undefined,
  channels: readonly IntegrationChannel[],
): boolean {
  const channel = channels.find((c) => c.platform === platform);
  return channel ? channel.enabled === true : integration?.isConnected === true;
}

export function calendarStatusText(
  integration: Integration | undefined,
  syncOn: boolean,
  waiting: boolean,
  now: number = Date.now(),
): string {
  if (integration?.isConnected) {
    if (!syncOn) return "Paused — sync is off";
    const ago = syncedAgoText(integration.lastSyncAt, now);
    return ago ? `Connected · synced ${ago}` : "Connected";
  }
  return waiting ? WAITING_TEXT : "Not connected";
}
