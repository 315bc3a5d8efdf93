// Bookings, their pipeline status, calendar, conflicts and payments.
import { createBookingBody, type CreateBookingRequest } from "./booking_body";
import { buildQuery, flag, path, searchParam } from "./query";
import { getJson, sendJson } from "./json";
import type { Client } from "./clients";
import type { ExtraDeliverableInvoice } from "./invoices";
import type { ServiceRecord } from "./records";

/** A booking as the service sends it; the booking screens read many more of its fields. */
export interface Booking extends ServiceRecord {
  title?: string | null;
  eventTitle?: string | null;
  status?: string;
  bookingType?: string;
  bookingCode?: string | null;
  booking_code?: string | null;
  clientId?: string | Client | null;
  client_name?: string | null;
  clientName?: string | null;
  leadId?: string | ServiceRecord | null;
  isShared?: boolean;
  is_shared?: boolean;
  access?: ServiceRecord;
  owner?: { name?: string | null; avatar_url?: string | null; avatarUrl?: string | null } | null;
  owner_name?: string | null;
  eventDate?: string | null;
  totalAmount?: number | null;
  amountPaid?: number | null;
  extraDeliverableInvoices?: ExtraDeliverableInvoice[];
}

export interface BookingCalendarEntry extends ServiceRecord {
  id: string;
  bookingType?: string;
  calendarId?: string | null;
  eventTitle?: string | null;
  clientName?: string | null;
  status?: string;
  totalAmount?: number;
  amountPaid?: number;
  paymentStatus?: string;
  invoiceNumber?: number | null;
  eventTime?: string | null;
  eventEndTime?: string | null;
  isAllDay?: boolean;
  ownerAssigned?: boolean;
  assigneeTeamMemberIds?: string[];
  createdByName?: string | null;
  canOpen?: boolean;
  createdByUserId?: string | null;
  eventLocation?: string | null;
}

export interface BookingCalendarMonth {
  days: Record<string, BookingCalendarEntry[]>;
  unscheduled?: BookingCalendarEntry[];
}

export interface BookingStatusChange {
  booking: Booking;
  status: string;
}

export interface BookingConflicts {
  conflicts: ServiceRecord[];
  blockedDate: unknown;
}

export interface QuoteSuggestion {
  ruleType: string;
  addOnId?: string | null;
  label: string;
  amount: number;
  quantity?: number;
  unitAmount?: number;
  ruleText?: string;
}

export interface BookingsQuery {
  limit?: number;
  skip?: number;
  sharedOnly?: boolean;
  ownedOnly?: boolean;
  standaloneOnly?: boolean;
  group?: string;
  status?: string;
  search?: string;
}

/** GET /bookings; a bare boolean asks for shared bookings only. */
export function listBookings(query: BookingsQuery | boolean = {}): Promise<Booking[]> {
  const q = typeof query === "boolean" ? { sharedOnly: query } : query;
  const params = buildQuery({
    limit: q.limit ?? 100,
    skip: q.skip,
    shared_only: flag(q.sharedOnly),
    owned_only: flag(q.ownedOnly),
    standalone_only: flag(q.standaloneOnly),
    group: q.group,
    status: q.status,
    q: searchParam(q.search),
  });
  return getJson<Booking[]>(`/bookings${params}`);
}

export function listSharedBookings(): Promise<Booking[]> {
  return listBookings(true);
}

export async function getBooking(bookingId: string): Promise<Booking> {
  return getJson<Booking>(path`/bookings/${bookingId}`);
}

export function createBooking(request: CreateBookingRequest): Promise<Booking> {
  return sendJson<Booking>("POST", "/bookings", createBookingBody(request));
}

/**
 * Saves the edit form's body. A schedule conflict fails with status 409; the form may then
 * send again with `allowConflict`.
 */
export async function updateBooking(
  bookingId: string,
  body: Record<string, unknown>,
): Promise<Booking> {
  return sendJson<Booking>("PATCH", path`/bookings/${bookingId}`, body);
}

/** Moves the booking to a pipeline group, for example "in_progress". */
export async function updateBookingStatus(
  bookingId: string,
  group: string,
): Promise<BookingStatusChange> {
  return sendJson("PATCH", path`/bookings/${bookingId}/status`, { group });
}

export async function cancelBooking(bookingId: string): Promise<Booking> {
  return sendJson<Booking>("POST", path`/bookings/${bookingId}/cancel`);
}

export async function approveBooking(bookingId: string): Promise<Booking> {
  return sendJson<Booking>("POST", path`/bookings/${bookingId}/approve`);
}

export async function declineBooking(bookingId: string): Promise<Booking> {
  return sendJson<Booking>("POST", path`/bookings/${bookingId}/decline`);
}

/** The month's bookings by day; `month` is YYYY-MM. */
export function getBookingsCalendar(month: string): Promise<BookingCalendarMonth> {
  return getJson<BookingCalendarMonth>(`/bookings/calendar${buildQuery({ month })}`);
}

export interface ConflictCheck {
  calendarId?: string | null;
  eventDate: string;
  eventEndDate?: string | null;
  eventTime?: string | null;
  eventEndTime?: string | null;
  isAllDay: boolean;
  bookingType?: string;
  excludeBookingId?: string | null;
  studioMembershipId?: string | null;
}

export function checkBookingConflicts(check: ConflictCheck): Promise<BookingConflicts> {
  return sendJson("POST", "/bookings/check-conflicts", {
    calendarId: check.calendarId,
    eventDate: check.eventDate,
    eventEndDate: check.eventEndDate || undefined,
    eventTime: check.eventTime ?? null,
    eventEndTime: check.eventEndTime ?? null,
    isAllDay: check.isAllDay,
    bookingType: check.bookingType,
    excludeBookingId: check.excludeBookingId,
    studioMembershipId: check.studioMembershipId || undefined,
  });
}

export async function getQuoteSuggestions(
  bookingId: string,
): Promise<{ suggestions: QuoteSuggestion[] }> {
  return getJson(path`/bookings/${bookingId}/quote-suggestions`);
}

export interface PaymentRecord {
  type: "deposit" | "balance";
  amount: number;
  method: "bank_transfer" | "cash" | "other";
  note?: string | null;
}

/** Records a payment received outside the app; the answer's `amountPaid` is the new total. */
export async function recordBookingPayment(
  bookingId: string,
  payment: PaymentRecord,
): Promise<Booking> {
  return sendJson<Booking>("POST", path`/bookings/${bookingId}/record-payment`, {
    type: payment.type,
    amount: payment.amount,
    method: payment.method,
    note: payment.note || undefined,
  });
}
