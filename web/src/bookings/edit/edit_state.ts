// The edit form's state: filled from a stored booking, and turned into the update body it
// sends (every field while the pricing is open, the session alone once it is locked).
import { bookingClientName, type Booking, type QuoteSuggestion } from "../../lib";
import {
  bookingCustomNote,
  bookingServiceIds,
  bookingUpdateBody,
  dateInputValue,
  depositPercentFromBooking,
  discountFieldsFromBooking,
  formatClockTime,
  idList,
  OWNER_MEMBER_ID,
  parseClockTime,
  scheduleRowsFromBooking,
  SELF_MEMBER_ID,
  sessionUpdateBody,
  type AddOnQuantity,
  type EditBookingForm,
  validateInstallments,
} from "../lib";
import {
  chosenServices,
  type CatalogueService,
  type CreateFormState,
  type FormFigures,
} from "../form/lib/form_model";
import { parseVatRate } from "../form/lib/tax_rate";
import { emptyFormState, followEndTime } from "../form/lib/form_rules";

export interface EditFormState extends CreateFormState {
  allDay: boolean;
  paymentDueDate: string;
}

const trimmed = (value: unknown) => (typeof value === "string" ? value.trim() : "");
const positive = (value: unknown) =>
  typeof value === "number" && Number.isFinite(value) && value > 0 ? value : null;

/**
 * The stored end time: the start plus the booked hours, or else the end time the booking keeps
 * on its own (older bookings have no hours), so a save never drops it.
 */
export function storedEndTime(booking: Booking): string {
  const start = parseClockTime(trimmed(booking.eventTime));
  const hours = positive(booking.eventHours);
  if (start !== null && hours !== null) return formatClockTime(start + Math.round(hours * 60));
  return parseClockTime(trimmed(booking.eventEndTime)) === null
    ? ""
    : trimmed(booking.eventEndTime);
}

function teamIdsOf(booking: Booking, forAnotherStudio: boolean): string[] {
  const ids = idList(booking.assigneeTeamMemberIds);
  if (booking.ownerAssigned === true) ids.push(forAnotherStudio ? OWNER_MEMBER_ID : SELF_MEMBER_ID);
  return ids;
}

export function isStudioEvent(booking: Booking): boolean {
  return booking.bookingType === "event" || booking.booking_type === "event";
}

export function editFormFromBooking(
  booking: Booking,
  services: CatalogueService[],
  forAnotherStudio = false,
): EditFormState {
  const discount = discountFieldsFromBooking(booking);
  const schedule = scheduleRowsFromBooking(booking.paymentSchedule);
  const counts: Record<string, number> = {};
  for (const entry of (booking.serviceQuantities as { serviceId?: string; quantity?: number }[]) ??
    []) {
    if (entry?.serviceId && typeof entry.quantity === "number")
      counts[entry.serviceId] = entry.quantity;
  }
  const vatRate = booking.vatRate;
  return {
    ...emptyFormState(),
    title: trimmed(booking.title) || trimmed(booking.eventTitle),
    eventDate: dateInputValue(booking.eventDate as string),
    eventEndDate: dateInputValue(booking.eventEndDate as string),
    eventTime: trimmed(booking.eventTime),
    eventEndTime: storedEndTime(booking),
    allDay: booking.isAllDay === true,
    location: trimmed(booking.eventLocation),
    locationFee: positive(booking.locationFee) === null ? "" : String(booking.locationFee),
    vatRateText: typeof vatRate === "number" && Number.isFinite(vatRate) ? String(vatRate) : null,
    taxLabelText: trimmed(booking.taxLabel) || null,
    note: bookingCustomNote(booking),
    reminders: Array.isArray(booking.reminderOffsetsMinutes)
      ? booking.reminderOffsetsMinutes.filter((n): n is number => typeof n === "number")
      : [],
    paymentDueDate: dateInputValue(booking.paymentDueDate as string),
    serviceIds: bookingServiceIds(booking, services),
    serviceCounts: counts,
    addOnIds: idList(booking.addOnIds),
    addOnQuantities: Array.isArray(booking.addOnQuantities)
      ? (booking.addOnQuantities as AddOnQuantity[])
      : [],
    headcount: positive(booking.headcount) === null ? "" : String(booking.headcount),
    calendarId: trimmed(booking.calendarId),
    teamIds: teamIdsOf(booking, forAnotherStudio),
    depositPercent: depositPercentFromBooking(booking),
    planOn: schedule.length > 0,
    planRows: schedule,
    discountPercent: discount.discountPercent,
    fixedDiscount: discount.fixedDiscount,
  };
}

/** The title saved: the typed one, else one named after the client, else "Booking" for shoots. */
export function editEffectiveTitle(state: EditFormState, booking: Booking): string {
  const typed = state.title.trim();
  if (typed) return typed;
  const client = bookingClientName(booking);
  if (client) return `Booking for ${client}`;
  return isStudioEvent(booking) ? "" : "Booking";
}

export function editUpdateBody(
  state: EditFormState,
  figures: FormFigures,
  booking: Booking,
  options: { pricingEditable: boolean; forAnotherStudio: boolean; allowConflict: boolean },
): Record<string, unknown> {
  const event = isStudioEvent(booking);
  const allDay = state.allDay || figures.anyAllDay;
  const form: EditBookingForm = {
    effectiveTitle: editEffectiveTitle(state, booking),
    bookingType: event ? "event" : "shoot",
    eventDate: state.eventDate,
    eventEndDate: state.eventEndDate,
    startTime: allDay ? "" : state.eventTime,
    endTime: allDay ? "" : state.eventEndTime,
    allDay,
    location: state.location,
    note: state.note,
    paymentDueDate: state.paymentDueDate,
    reminders: state.reminders,
    allowConflict: options.allowConflict || state.allowConflict,
    studioEvent: event
      ? {
          calendarId: state.calendarId || null,
          headcount: Number(state.headcount) || null,
          teamIds: state.teamIds,
          forAnotherStudio: options.forAnotherStudio,
        }
      : undefined,
    planOn: state.planOn,
    planRows: state.planRows,
    locationFee: figures.locationFee,
    depositPercent: state.depositPercent,
    discountPercent: state.discountPercent,
    fixedDiscount: Number(state.fixedDiscount.replace(/,/g, "")) || 0,
    serviceIds: state.serviceIds,
    addOnIds: state.addOnIds,
    serviceQuantities: figures.serviceQuantities,
    addOnQuantities: figures.addOnQuantities,
    figures: { ...figures.quote, vatRate: figures.taxRate, taxLabel: figures.taxLabel },
  };
  return options.pricingEditable ? bookingUpdateBody(form) : sessionUpdateBody(form);
}

/** The add-on a suggestion stands for, chosen with the suggested quantity as a rule entry. */
export function acceptSuggestion(
  state: Pick<EditFormState, "addOnIds" | "addOnQuantities">,
  suggestion: QuoteSuggestion,
): Pick<EditFormState, "addOnIds" | "addOnQuantities"> {
  const id = suggestion.addOnId;
  if (!id) return state;
  const entry = {
    addOnId: id,
    quantity: suggestion.quantity ?? 1,
    source: "rule" as const,
    ruleType: suggestion.ruleType,
    ...(suggestion.ruleText ? { ruleText: suggestion.ruleText } : {}),
  };
  return {
    addOnIds: state.addOnIds.includes(id) ? state.addOnIds : [...state.addOnIds, id],
    addOnQuantities: [...state.addOnQuantities.filter((q) => q.addOnId !== id), entry],
  };
}

/** Why the form cannot be saved as it stands, or null. */
export function editFormError(
  state: EditFormState,
  form: { effectiveTitle: string; pricingEditable: boolean; event: boolean },
): string | null {
  if (!form.effectiveTitle) return "Enter a booking title";
  if (!form.pricingEditable) return null;
  if (state.vatRateText !== null && parseVatRate(state.vatRateText) === null)
    return "Enter a tax rate from 0 to 100";
  if (form.event && state.serviceIds.length === 0) return "Select a space tier";
  if (state.planOn) return validateInstallments(state.planRows);
  return null;
}

/**
 * The form after a change of start or packages: the end time follows the start and the chosen
 * packages' length unless the user typed one (`endComputed` false) or the booking runs all day.
 */
export function withFollowedEnd(
  next: EditFormState,
  services: CatalogueService[],
  endComputed: boolean,
): { state: EditFormState; endComputed: boolean } {
  if (next.allDay) return { state: next, endComputed };
  const chosen = chosenServices(next, services).map((service) => ({
    ...service,
    quantity: next.serviceCounts[service._id],
  }));
  const end = followEndTime(next.eventTime, chosen, {
    eventEndTime: next.eventEndTime,
    endTimeComputed: endComputed,
  });
  return { state: { ...next, eventEndTime: end.eventEndTime }, endComputed: end.endTimeComputed };
}
