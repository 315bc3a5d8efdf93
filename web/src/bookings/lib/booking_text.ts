// The texts every booking list shares: when a booking happens, whose it is, its channel glyph
// and the state of its payment progress.
import { formatAmount, formatTime12h } from "../../ui";
import { bookingChannel, bookingClientName, bookingTitle, ownerName } from "../../lib";
import type { Booking } from "../../lib";
import {
  formatEventDateRange,
  formatShortDate,
  isMultiDayEvent,
  isRealDate,
} from "./calendar_dates";
import { isBookingOverdue, type BookingRecord } from "./money";
import { numberOr, positiveOrNull, roundMoney, textOrNull } from "./numbers";
import { bookingStatusGroup } from "./status";

export function bookingTimeText(
  time: string | null | undefined,
  hours: number | null | undefined,
  allDay: boolean | null | undefined,
): string | null {
  if (allDay === true) return "All day";
  const parts: string[] = [];
  const clock = formatTime12h(time ?? null);
  if (clock) parts.push(clock);
  const duration = positiveOrNull(hours);
  if (duration !== null) parts.push(duration === 1 ? "1 hr" : `${duration} hrs`);
  return parts.length > 0 ? parts.join(" \u00b7 ") : null;
}

export interface WhenSummary {
  date: string | null;
  time: string | null;
  location: string | null;
}

const textField = (value: unknown) => (typeof value === "string" ? value : null);

export function bookingWhenSummary(booking: BookingRecord): WhenSummary {
  const start = textField(booking.eventDate);
  const end = textField(booking.eventEndDate);
  const date = isMultiDayEvent(start, end)
    ? formatEventDateRange(start, end)
    : isRealDate(start)
      ? formatShortDate(start)
      : null;
  const upcoming = bookingStatusGroup(textField(booking.status)) === "upcoming";
  const time = bookingTimeText(
    textField(booking.eventTime),
    upcoming ? positiveOrNull(booking.eventHours) : null,
    booking.isAllDay === true,
  );
  return { date, time, location: textOrNull(booking.eventLocation) };
}

export function bookingOwnerLabel(booking: BookingRecord, shared: boolean): string {
  const client = bookingClientName(booking);
  if (!shared) return client ?? "Your booking";
  const owner = ownerName(booking as Booking);
  const parts = [client, owner].filter((part): part is string => part !== null);
  return parts.length > 0 ? parts.join(" \u00b7 ") : "Shared booking";
}

export function bookingAvatarName(booking: BookingRecord, shared: boolean): string {
  return (
    bookingClientName(booking) ??
    (shared ? ownerName(booking as Booking) : null) ??
    bookingTitle(booking)
  );
}

/** Initials of the first two blank-separated words, upper case. */
export function initialsOf(name: string | null | undefined): string {
  if (!name) return "";
  return name
    .trim()
    .split(/\s+/)
    .filter((word) => word !== "")
    .slice(0, 2)
    .map((word) => word.charAt(0).toUpperCase())
    .join("");
}

export type ChannelGlyph = "instagram" | "email" | "referral" | "direct";

/** A 32-bit string hash, so a booking keeps its glyph between renders and runs. */
function idHash(id: string): number {
  let hash = 0;
  for (let i = 0; i < id.length; i++) hash = (Math.imul(hash, 31) + id.charCodeAt(i)) | 0;
  return Math.abs(hash);
}

export function bookingChannelGlyph(booking: BookingRecord): ChannelGlyph {
  const channel = bookingChannel(booking);
  if (channel === "instagram" || channel === "email") return channel;
  const id = typeof booking._id === "string" ? booking._id : "";
  return idHash(id) % 2 === 0 ? "referral" : "direct";
}

export type PaymentState = "none" | "full" | "overdue" | "partial" | "unpaid";

export interface PaymentProgress {
  state: PaymentState;
  /** Paid share of the total, 0..1. */
  share: number;
  percent: number;
  /** Width of the bar's fill in percent: a 4 % sliver once anything is paid. */
  fillPercent: number;
  text: string;
  tooltip: string | null;
}

export function paymentProgress(
  booking: BookingRecord,
  totalAmount: number | null | undefined,
  amountPaid: number | null | undefined,
): PaymentProgress {
  const total = Math.max(0, numberOr(totalAmount));
  const paid = Math.max(0, numberOr(amountPaid));
  const share = total > 0 ? Math.min(1, paid / total) : 0;
  const percent = roundMoney(share * 100);
  const full = total > 0 && paid >= total;
  const partial = paid > 0 && !full;
  const state: PaymentState =
    total <= 0
      ? "none"
      : full
        ? "full"
        : partial && isBookingOverdue(booking)
          ? "overdue"
          : partial
            ? "partial"
            : "unpaid";
  const label = { overdue: "Overdue", partial: "Partial", unpaid: "Unpaid" } as const;
  const text =
    state === "none"
      ? "No invoice total"
      : state === "full"
        ? "Paid in full"
        : `${label[state]} \u00b7 ${formatAmount(paid)} of ${formatAmount(total)}`;
  return {
    state,
    share,
    percent,
    fillPercent: Math.max(paid > 0 ? 4 : 0, share * 100),
    text,
    tooltip: total > 0 && !full ? `${percent}% paid` : null,
  };
}
