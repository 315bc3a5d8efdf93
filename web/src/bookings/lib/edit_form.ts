// The edit booking form's pure half: fields read from a stored booking, and the update bodies
// the form sends (the full one while pricing is editable, the session-only one once locked).
import type { AddOnQuantity, BookingRecord, QuoteResult, ServiceQuantity } from "./money";
import { finiteOrNull, positiveOrNull, roundMoney } from "./numbers";
import type { PaymentScheduleItem } from "./payment_plan";
import { hoursBetween } from "./times";

export const SELF_MEMBER_ID = "__self__";
export const OWNER_MEMBER_ID = "__owner__";

export interface DiscountFields {
  discountPercent: number;
  fixedDiscount: string;
  showAmountField: boolean;
}

export function discountFieldsFromBooking(booking: BookingRecord): DiscountFields {
  const amount = positiveOrNull(booking.discountAmount);
  const percent = positiveOrNull(booking.discountPercent);
  if (amount !== null && percent === null) {
    return { discountPercent: 0, fixedDiscount: String(amount), showAmountField: true };
  }
  return { discountPercent: percent ?? 0, fixedDiscount: "", showAmountField: false };
}

export function depositPercentFromBooking(booking: BookingRecord): number {
  const percent = positiveOrNull(booking.depositPercent);
  if (percent !== null) return percent;
  const total = positiveOrNull(booking.totalAmount);
  const deposit = positiveOrNull(booking.depositAmount);
  if (total !== null && deposit !== null) return Math.min(100, roundMoney((deposit * 100) / total));
  return 100;
}

/**
 * The YYYY-MM-DD a date field shows. A bare date is kept as written; an instant gives its UTC
 * day (the service stores days as UTC midnights). Years before 1972 are placeholders: empty.
 */
export function dateInputValue(text: string | null | undefined): string {
  const trimmed = typeof text === "string" ? text.trim() : "";
  if (trimmed === "") return "";
  const bare = /^(\d{4})-(\d{2})-(\d{2})$/.exec(trimmed);
  if (bare) return Number(bare[1]) >= 1972 && !Number.isNaN(Date.parse(trimmed)) ? trimmed : "";
  const time = Date.parse(trimmed);
  if (Number.isNaN(time)) return "";
  const date = new Date(time);
  return date.getUTCFullYear() >= 1972 ? date.toISOString().slice(0, 10) : "";
}

export interface StudioEventFields {
  calendarId: string | null;
  headcount: number | null;
  /** The chosen team, pseudo members included. */
  teamIds: string[];
  /** Booking on behalf of another studio (its owner is the "__owner__" pseudo member). */
  forAnotherStudio: boolean;
}

export interface EditBookingForm {
  effectiveTitle: string;
  bookingType: "shoot" | "event";
  eventDate: string;
  eventEndDate: string;
  startTime: string;
  endTime: string;
  allDay: boolean;
  location: string;
  note: string;
  paymentDueDate: string;
  reminders: number[];
  allowConflict: boolean;
  /** Present for studio events. */
  studioEvent?: StudioEventFields;
  // Pricing (read only by the full body).
  planOn: boolean;
  planRows: PaymentScheduleItem[];
  locationFee: number;
  depositPercent: number;
  discountPercent: number;
  fixedDiscount: number;
  serviceIds: string[];
  addOnIds: string[];
  serviceQuantities: ServiceQuantity[];
  addOnQuantities: AddOnQuantity[];
  figures: QuoteResult;
}

const trimmedOrNull = (text: string) => (text.trim() === "" ? null : text.trim());

function sessionFields(form: EditBookingForm): Record<string, unknown> {
  const date = trimmedOrNull(form.eventDate);
  const endDate = trimmedOrNull(form.eventEndDate);
  const hours = form.allDay ? null : hoursBetween(form.startTime, form.endTime);
  const body: Record<string, unknown> = {
    title: form.effectiveTitle,
    eventTitle: form.effectiveTitle,
    eventDate: date,
  };
  if (form.bookingType === "shoot") {
    body.eventEndDate = date !== null && endDate !== null && endDate > date ? endDate : null;
  }
  Object.assign(body, {
    eventLocation: trimmedOrNull(form.location),
    isAllDay: form.allDay,
    eventTime: form.allDay ? null : trimmedOrNull(form.startTime),
    eventHours: hours !== null && hours > 0 ? hours : null,
    customNote: trimmedOrNull(form.note),
    paymentDueDate: trimmedOrNull(form.paymentDueDate),
  });
  return body;
}

function commonFields(form: EditBookingForm): Record<string, unknown> {
  const body: Record<string, unknown> = {};
  const event = form.studioEvent;
  if (event) {
    if (event.calendarId) body.calendarId = event.calendarId;
    body.headcount = positiveOrNull(event.headcount);
    body.assigneeTeamMemberIds = event.teamIds.filter(
      (id) => id !== SELF_MEMBER_ID && id !== OWNER_MEMBER_ID,
    );
    body.ownerAssigned =
      event.teamIds.includes(OWNER_MEMBER_ID) ||
      (!event.forAnotherStudio && event.teamIds.includes(SELF_MEMBER_ID));
  }
  body.reminderOffsetsMinutes = form.reminders;
  body.allowConflict = form.allowConflict;
  return body;
}

function discountFields(form: EditBookingForm): Record<string, number> {
  if (form.fixedDiscount > 0) {
    return { discountAmount: form.figures.discountAmount, discountPercent: 0 };
  }
  if (form.discountPercent > 0) return { discountPercent: form.discountPercent };
  return { discountAmount: 0, discountPercent: 0 };
}

export function bookingUpdateBody(form: EditBookingForm): Record<string, unknown> {
  const { figures } = form;
  const body: Record<string, unknown> = {
    ...sessionFields(form),
    paymentSchedule: form.planOn ? form.planRows : null,
    locationFee: Math.max(0, finiteOrNull(form.locationFee) ?? 0),
    vatRate: figures.vatRate,
    taxLabel: figures.taxLabel,
    depositPercent: form.depositPercent,
    services: form.serviceIds.map((id) => ({ id })),
    addOns: form.addOnIds.map((id) => ({ id })),
    // Sent even when empty: a quantity brought back to 1 leaves the list, and the stored one
    // must go with it.
    addOnQuantities: form.addOnQuantities,
    serviceQuantities: form.serviceQuantities,
  };
  Object.assign(body, discountFields(form));
  const amounts: Record<string, number> = {
    clientTotal: figures.invoiceTotal,
    depositAmount: figures.depositAmount,
  };
  if (figures.discountAmount > 0) amounts.discountAmount = figures.discountAmount;
  body.amounts = amounts;
  return { ...body, ...commonFields(form) };
}

export function sessionUpdateBody(form: EditBookingForm): Record<string, unknown> {
  return { ...sessionFields(form), ...commonFields(form) };
}
