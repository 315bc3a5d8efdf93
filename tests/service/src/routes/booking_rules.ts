// The booking figures the service works out itself on create and edit, by the same rules as
// the page's forms: the hours between start and end time, and the tax on the discounted price.
import type { ServiceRecord } from "../state.ts";

function clockMinutes(time: unknown): number | null {
  const match = typeof time === "string" ? /^(\d{1,2}):(\d{2})$/.exec(time.trim()) : null;
  if (!match) return null;
  const [hours, minutes] = [Number(match[1]), Number(match[2])];
  return hours < 24 && minutes < 60 ? hours * 60 + minutes : null;
}

const round2 = (value: number) => Math.round(value * 100) / 100;

/**
 * Whole units, halves up, reading the number as the decimal it stands for (as the page does):
 * 1500 × 2.3 / 100 is 34.5 and gives 35, though its binary value lies just below.
 */
export function roundMoney(value: number): number {
  if (!Number.isFinite(value)) return 0;
  const decimal = Number(value.toPrecision(12));
  return Math.sign(decimal) * Math.round(Math.abs(decimal)) + 0;
}

/** Hours from start to end, an end not after the start running into the next day; null without both. */
export function hoursBetween(start: unknown, end: unknown): number | null {
  const from = clockMinutes(start);
  const to = clockMinutes(end);
  if (from === null || to === null) return null;
  const minutes = to > from ? to - from : to + 1440 - from;
  return round2(minutes / 60);
}

/** `eventHours`: from the times unless all day; else the hours given, when above 0; else null. */
export function eventHoursOf(booking: ServiceRecord): number | null {
  if (booking.isAllDay !== true) {
    const hours = hoursBetween(booking.eventTime, booking.eventEndTime);
    if (hours !== null && hours > 0) return hours;
  }
  const given = booking.eventHours;
  return typeof given === "number" && Number.isFinite(given) && given > 0 ? given : null;
}

const amount = (value: unknown) =>
  typeof value === "number" && Number.isFinite(value) ? value : 0;

export interface PriceInput {
  /** Services, add-ons, location fee and extra charges together. */
  subtotal: number;
  discountAmount?: unknown;
  discountPercent?: unknown;
  vatRate?: unknown;
}

export interface Price {
  subtotal: number;
  discountAmount: number;
  vatAmount: number;
  totalAmount: number;
}

/** The discount (a fixed amount capped at the subtotal, else a percentage), then the tax on the rest. */
export function priceOf(input: PriceInput): Price {
  const subtotal = Math.max(0, input.subtotal);
  const fixed = amount(input.discountAmount);
  const percent = amount(input.discountPercent);
  const discountAmount =
    fixed > 0
      ? Math.min(fixed, subtotal)
      : percent > 0
        ? roundMoney((subtotal * percent) / 100)
        : 0;
  const afterDiscount = Math.max(0, subtotal - discountAmount);
  const rate = Math.max(0, amount(input.vatRate));
  const vatAmount = rate > 0 ? roundMoney((afterDiscount * rate) / 100) : 0;
  return { subtotal, discountAmount, vatAmount, totalAmount: afterDiscount + vatAmount };
}
