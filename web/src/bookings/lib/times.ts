// Booking times in the computer's local time: clock texts (H:MM, 24-hour), durations of the
// service catalogue, when an event is over, and reminders before it.
import { calendarDay, compareDays, isRealDate, localMidnight, today } from "./calendar_dates";
import type { BookingRecord } from "./money";
import { finiteOrNull, roundCents } from "./numbers";

export const DURATION_STEP_MINUTES = 30;
export const MAX_DURATION_MINUTES = 720;
export const REST_OF_DAY_END = "23:59";
export const MIN_REMINDER_MINUTES = 5;
export const MAX_REMINDER_MINUTES = 10080;

export const REMINDER_PRESETS = [
  { minutes: 10, label: "10 min before" },
  { minutes: 30, label: "30 min before" },
  { minutes: 60, label: "1 hour before" },
] as const;

const MINUTES_PER_DAY = 1440;

export interface TimedService {
  durationMinutes?: number | null;
  isAllDay?: boolean | null;
  quantity?: number | null;
}

export function formatDuration(minutes: number): string {
  const hours = Math.floor(minutes / 60);
  const rest = minutes - hours * 60;
  if (hours === 0) return `${rest}mins`;
  const head = hours === 1 ? "1hr" : `${hours}hrs`;
  return rest > 0 ? `${head} ${rest}mins` : head;
}

/** 1 for an absent or small quantity, else the quantity rounded up. */
function countedQuantity(quantity: number | null | undefined): number {
  const value = finiteOrNull(quantity);
  return value === null || value <= 1 ? 1 : Math.ceil(value);
}

export function serviceDurationMinutes(services: TimedService[]): number | null {
  if (services.some((service) => service.isAllDay === true)) return null;
  const total = services.reduce(
    (sum, service) =>
      sum + (finiteOrNull(service.durationMinutes) ?? 0) * countedQuantity(service.quantity),
    0,
  );
  return total === 0 ? null : total;
}

const CLOCK = /^(\d{1,2}):(\d{2})/;

function clockMinutes(match: RegExpExecArray | null): number | null {
  if (!match) return null;
  const hour = Number(match[1]);
  const minute = Number(match[2]);
  return hour <= 23 && minute <= 59 ? hour * 60 + minute : null;
}

/** Minutes of the day of a whole H:MM or HH:MM text, else null. */
export function parseClockTime(text: string | null | undefined): number | null {
  if (typeof text !== "string") return null;
  const trimmed = text.trim();
  return /^\d{1,2}:\d{2}$/.test(trimmed) ? clockMinutes(CLOCK.exec(trimmed)) : null;
}

/** Minutes wrapped into one day, as HH:MM. */
export function formatClockTime(minutes: number): string {
  const wrapped = ((Math.round(minutes) % MINUTES_PER_DAY) + MINUTES_PER_DAY) % MINUTES_PER_DAY;
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${pad(Math.floor(wrapped / 60))}:${pad(wrapped % 60)}`;
}

export function endTimeFromPackages(
  start: string | null | undefined,
  services: TimedService[],
): string | null {
  const from = parseClockTime(start);
  const duration = serviceDurationMinutes(services);
  return from === null || duration === null ? null : formatClockTime(from + duration);
}

/** Hours from start to end, an end not after the start counting into the next day. */
export function hoursBetween(
  start: string | null | undefined,
  end: string | null | undefined,
): number | null {
  const from = parseClockTime(start);
  const to = parseClockTime(end);
  if (from === null || to === null) return null;
  const minutes = to > from ? to - from : to + MINUTES_PER_DAY - from;
  return roundCents(minutes / 60);
}

function leadingDay(text: unknown) {
  if (typeof text !== "string") return null;
  const head = text.trim().slice(0, 10);
  return /^\d{4}-\d{2}-\d{2}$/.test(head) ? calendarDay(head) : null;
}

function leadingClock(text: unknown): number | null {
  return typeof text === "string" ? clockMinutes(CLOCK.exec(text.trim())) : null;
}

/** The local instant the booking's event ends, or null without a usable date. */
export function bookingEventEnd(booking: BookingRecord): Date | null {
  const startDay = leadingDay(booking.eventDate);
  if (!startDay) return null;
  const endDate = leadingDay(booking.eventEndDate);
  const endDay = endDate && compareDays(endDate, startDay) >= 0 ? endDate : startDay;
  const lastMoment = () => {
    const end = localMidnight(endDay);
    end.setHours(23, 59, 59, 999);
    return end;
  };
  if (booking.isAllDay === true) return lastMoment();
  const start = leadingClock(booking.eventTime);
  const endTime = leadingClock(booking.eventEndTime);
  const ending = endTime ?? start;
  if (ending === null) return lastMoment();
  // Without an end date, an end time not after the start is the next morning.
  const overnight =
    !leadingDay(booking.eventEndDate) && start !== null && endTime !== null && endTime <= start;
  const end = localMidnight(endDay);
  if (overnight) end.setDate(end.getDate() + 1);
  end.setHours(Math.floor(ending / 60), ending % 60, 0, 0);
  return end;
}

export function isBeforeEventEnd(booking: BookingRecord, now: Date = new Date()): boolean {
  const end = bookingEventEnd(booking);
  return end === null || now.getTime() <= end.getTime();
}

export function isPastDate(text: string | null | undefined, now: Date = new Date()): boolean {
  if (!isRealDate(text)) return false;
  return compareDays(calendarDay(text)!, today(now)) < 0;
}

export function daysSinceDate(text: string | null | undefined, now: Date = new Date()): number {
  if (!isRealDate(text)) return 0;
  const from = localMidnight(calendarDay(text)!);
  const to = localMidnight(today(now));
  // Whole calendar days; rounding absorbs a daylight-saving hour between the two midnights.
  return Math.max(0, Math.round((to.getTime() - from.getTime()) / 86_400_000));
}

export function shootAgoText(days: number): string {
  if (days <= 0) return "Shoot was today";
  if (days === 1) return "Shoot was yesterday";
  return `Shoot was ${days} days ago`;
}

export type ReminderUnit = "minutes" | "hours" | "days";

export function customReminderMinutes(amount: number, unit: ReminderUnit): number | null {
  if (!Number.isInteger(amount) || amount <= 0) return null;
  const minutes = unit === "days" ? amount * 1440 : unit === "hours" ? amount * 60 : amount;
  return minutes >= MIN_REMINDER_MINUTES && minutes <= MAX_REMINDER_MINUTES ? minutes : null;
}

export function reminderLabel(minutes: number): string {
  if (minutes >= 1440 && minutes % 1440 === 0) {
    const days = minutes / 1440;
    return days === 1 ? "1 day before" : `${days} days before`;
  }
  if (minutes >= 60 && minutes % 60 === 0) {
    const hours = minutes / 60;
    return hours === 1 ? "1 hour before" : `${hours} hours before`;
  }
  return minutes === 1 ? "1 min before" : `${minutes} min before`;
}

/** A chosen value is removed; a new one is added, keeping the list ascending. */
export function toggleReminder(values: number[], minutes: number): number[] {
  if (values.includes(minutes)) return values.filter((value) => value !== minutes);
  return [...values, minutes].sort((a, b) => a - b);
}
