// "Book again": the create-booking input that starts a returning client's next shoot from the
// last one. Quantities, quote lines and tax come along so the new invoice adds up to the same
// total; team, reminders and the payment plan are not copied.
import type { CreateBookingRequest } from "../../lib";
import { bookingClientId, bookingTitle } from "../../lib";
import { depositPercentFromBooking, discountFieldsFromBooking } from "./edit_form";
import { bookingCustomNote, bookingMoneySummary, idList, type BookingRecord } from "./money";
import { positiveOrNull, textOrNull } from "./numbers";

export function duplicateBookingPayload(booking: BookingRecord): CreateBookingRequest {
  const title = bookingTitle(booking);
  const payload: CreateBookingRequest = {
    serviceIds: idList(booking.serviceIds),
    addOnIds: idList(booking.addOnIds),
    title,
    eventTitle: title,
    paymentMode: "pay_now",
    depositPercent: depositPercentFromBooking(booking),
  };
  const clientId = bookingClientId(booking);
  if (clientId !== null) payload.clientId = clientId;
  const isEvent = booking.bookingType === "event" || booking.booking_type === "event";
  const eventDate = typeof booking.eventDate === "string" ? booking.eventDate : null;
  const eventEndDate = typeof booking.eventEndDate === "string" ? booking.eventEndDate : null;
  if (eventDate) payload.eventDate = eventDate;
  if (!isEvent && eventDate && eventEndDate && eventEndDate > eventDate) {
    payload.eventEndDate = eventEndDate;
  }
  const location = textOrNull(booking.eventLocation);
  if (location) payload.eventLocation = location;
  const time = textOrNull(booking.eventTime);
  if (time) payload.eventTime = time;
  const hours = positiveOrNull(booking.eventHours);
  if (hours !== null) payload.eventHours = hours;
  if (booking.isAllDay === true) payload.isAllDay = true;
  if (isEvent) payload.bookingType = "event";
  const fee = positiveOrNull(booking.locationFee);
  if (fee !== null) payload.locationFee = fee;
  const note = bookingCustomNote(booking);
  if (note !== "") payload.customNote = note;

  for (const key of ["serviceQuantities", "addOnQuantities", "quoteLines"] as const) {
    const list = booking[key];
    if (Array.isArray(list) && list.length > 0) payload[key] = list;
  }
  if (typeof booking.vatRate === "number" && Number.isFinite(booking.vatRate)) {
    payload.vatRate = booking.vatRate;
    const label = textOrNull(booking.taxLabel);
    if (label) payload.taxLabel = label;
  }

  const summary = bookingMoneySummary(booking);
  const { discountPercent } = discountFieldsFromBooking(booking);
  if (discountPercent > 0) payload.discountPercent = discountPercent;
  else if (summary.discountAmount > 0) payload.discountAmount = summary.discountAmount;
  if (summary.total > 0 || summary.depositRequired > 0) {
    const amounts: Record<string, number> = { clientTotal: summary.total };
    if (summary.depositRequired > 0) amounts.depositAmount = summary.depositRequired;
    if (summary.discountAmount > 0) amounts.discountAmount = summary.discountAmount;
    payload.amounts = amounts;
  }
  return payload;
}
