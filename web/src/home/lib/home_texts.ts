// The home page's own texts and the lists it derives from the service's records.
import { isSharedRecord } from "../../lib";
import type { Booking, SelectionGroup } from "../../lib";
import { isBeforeEventEnd } from "../../bookings";

/** The greeting for the local clock's hour. */
export function greetingFor(hour: number): string {
  if (hour < 12) return "Good morning";
  if (hour < 18) return "Good afternoon";
  return "Good evening";
}

/** The studio's name, else the first word of the user's name; null when neither has one. */
export function greetingName(
  studioName: string | null | undefined,
  displayName: string | null | undefined,
) {
  const studio = studioName?.trim();
  if (studio) return studio;
  const first = displayName?.trim().split(/\s+/)[0];
  return first ? first : null;
}

export function greetingHeading(hour: number, name: string | null): string {
  return `${greetingFor(hour)}${name ? `, ${name}` : ""}!`;
}

export const UPCOMING_LIMIT = 20;

/** Dated bookings whose event has not ended, earliest first, at most twenty. */
export function upcomingShoots(bookings: readonly Booking[], now: Date = new Date()): Booking[] {
  return bookings
    .filter(
      (b) => typeof b.eventDate === "string" && b.eventDate !== "" && isBeforeEventEnd(b, now),
    )
    .sort((a, b) => {
      const left = String(a.eventDate);
      const right = String(b.eventDate);
      return left < right ? -1 : left > right ? 1 : 0;
    })
    .slice(0, UPCOMING_LIMIT);
}

const WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];
const MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"];

/** A "YYYY-MM-DD…" date as a local calendar day, or null. */
export function localDay(text: unknown): Date | null {
  if (typeof text !== "string") return null;
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(text);
  if (!match) return null;
  return new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
}

/** A calendar day as a running day number; no clock time, so no daylight-saving hour either. */
function dayNumber(year: number, monthIndex: number, day: number): number {
  return Date.UTC(year, monthIndex, day) / 86_400_000;
}

/** "Today", "Tomorrow" or the weekday for two to six days ahead (local days); else null. */
export function relativeDay(eventDate: unknown, now: Date = new Date()): string | null {
  const day = localDay(eventDate);
  if (!day) return null;
  // Counted between calendar days, not elapsed time: a night that gains or loses an hour is
  // still one day.
  const days =
    dayNumber(day.getFullYear(), day.getMonth(), day.getDate()) -
    dayNumber(now.getFullYear(), now.getMonth(), now.getDate());
  if (days === 0) return "Today";
  if (days === 1) return "Tomorrow";
  if (days >= 2 && days <= 6) return WEEKDAYS[day.getDay()];
  return null;
}

export function dateTile(eventDate: unknown): { day: string; month: string } | null {
  const day = localDay(eventDate);
  return day ? { day: String(day.getDate()), month: MONTHS[day.getMonth()] } : null;
}

export const PIPELINE_STAGES = [
  { status: "new", label: "New" },
  { status: "pending", label: "Uploading" },
  { status: "ready", label: "Ready to edit" },
  { status: "edited", label: "Edited" },
  { status: "delivered", label: "Delivered" },
] as const;

export type PipelineStage = (typeof PIPELINE_STAGES)[number]["status"];

/** Galleries per stage over the groups of bookings that are the studio's own. */
export function pipelineCounts(groups: readonly SelectionGroup[]): Record<PipelineStage, number> {
  const counts: Record<PipelineStage, number> = {
    new: 0,
    pending: 0,
    ready: 0,
    edited: 0,
    delivered: 0,
  };
  for (const group of groups) {
    if (isSharedRecord(group.booking)) continue;
    for (const gallery of group.events ?? []) {
      const status = gallery.status as string;
      if (status in counts) counts[status as PipelineStage] += 1;
    }
  }
  return counts;
}

export const NEW_LEADS_LIMIT = 50;

export function newLeadsLink(count: number): string {
  const plus = count === NEW_LEADS_LIMIT ? "+" : "";
  return `${count}${plus} new ${count === 1 ? "lead" : "leads"}`;
}

export function outstandingHint(bookingCount: number): string {
  if (bookingCount === 0) return "All clear";
  return `${bookingCount} open ${bookingCount === 1 ? "booking" : "bookings"}`;
}

export function overdueHint(count: number): string {
  if (count === 0) return "None";
  return `${count} ${count === 1 ? "invoice" : "invoices"}`;
}
