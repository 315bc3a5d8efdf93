// The schedule's plain rules: blocked days, the block confirmation's text and the entry texts.
import type { BookingCalendarEntry, DateOverride } from "../../../lib";
import { bookingTimeText } from "../../lib";

export function isBlockedDay(overrides: DateOverride[] | undefined, dateKey: string): boolean {
  return (overrides ?? []).some((o) => o.date === dateKey && o.type === "blocked");
}

/** Unblocking drops every blocked entry of the day; blocking appends one. */
export function toggledOverrides(
  overrides: DateOverride[] | undefined,
  dateKey: string,
): DateOverride[] {
  const current = overrides ?? [];
  if (isBlockedDay(current, dateKey)) {
    return current.filter((o) => !(o.date === dateKey && o.type === "blocked"));
  }
  return [...current, { date: dateKey, type: "blocked" }];
}

const trimmed = (value: unknown) =>
  typeof value === "string" && value.trim() ? value.trim() : null;

export function scheduleEntryTitle(entry: BookingCalendarEntry): string {
  return trimmed(entry.eventTitle) ?? trimmed(entry.clientName) ?? "Booking";
}

export function scheduleEntrySubtitle(entry: BookingCalendarEntry): string {
  const time = bookingTimeText(
    entry.eventTime,
    typeof entry.eventHours === "number" ? entry.eventHours : null,
    entry.isAllDay,
  );
  const title = trimmed(entry.eventTitle);
  const client = trimmed(entry.clientName);
  const who = title && client ? client : "Booking";
  return time ? `${time} \u00b7 ${who}` : who;
}

export function blockConfirmationText(entries: BookingCalendarEntry[]): string {
  const count = entries.length;
  const titles = entries.map(scheduleEntryTitle).join(", ");
  return (
    `This day has ${count} booking${count === 1 ? "" : "s"} (${titles}). ` +
    "Blocking it only stops new bookings \u2014 existing ones stay."
  );
}
