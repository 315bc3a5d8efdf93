// The create form's checks before saving, and the request it hands to `createBooking`.
import type { CreateBookingRequest } from "../../../lib";
import { OWNER_MEMBER_ID, SELF_MEMBER_ID, validateInstallments } from "../../lib";
import type { CreateFormState, FormContext, FormFigures } from "../../form/lib/form_model";
import { parseVatRate } from "../../form/lib/tax_rate";

export interface SaveContext extends FormContext {
  clientId: string | null;
  leadId: string | null;
  studioMembershipId: string | null;
  /** Studio events: whether someone must be on the team. */
  teamRequired: boolean;
  /** Booking for another studio that has no active packages. */
  studioWithoutServices: boolean;
}

/** The first reason the form cannot be saved, or null. */
export function createFormError(
  state: CreateFormState,
  figures: FormFigures,
  context: SaveContext,
): string | null {
  if (state.vatRateText !== null && parseVatRate(state.vatRateText) === null) {
    return "Enter a tax rate from 0 to 100";
  }
  if (figures.effectiveTitle === "") return "Enter a booking title";
  if (context.intent === "studio_event") {
    if (context.teamRequired && state.teamIds.length === 0) {
      return "Choose at least one team member for this event";
    }
    if (state.serviceIds.length === 0 && !context.studioWithoutServices) {
      return context.services.length === 0
        ? "Add a space tier to continue"
        : "Please select a space tier";
    }
    if (!figures.anyAllDay) {
      if (state.eventTime.trim() === "") return "Set a start time for this event";
      if (state.eventEndTime.trim() === "") return "Set when this event ends";
    }
  }
  if (state.planOn && figures.quote.invoiceTotal > 0) {
    return validateInstallments(state.planRows);
  }
  return null;
}

/** A photography booking with no price and nothing chosen asks before it is created. */
export function isEmptyBooking(state: CreateFormState, figures: FormFigures, intent: string) {
  return (
    intent === "photography" &&
    figures.quote.invoiceTotal === 0 &&
    state.serviceIds.length === 0 &&
    state.addOnIds.length === 0 &&
    figures.ruleAddOnIds.length === 0
  );
}

const trimmedOrUndefined = (text: string) => (text.trim() === "" ? undefined : text.trim());

export function createBookingRequest(
  state: CreateFormState,
  figures: FormFigures,
  context: SaveContext,
  allowConflict: boolean,
): CreateBookingRequest {
  const { quote } = figures;
  const event = context.intent === "studio_event";
  const date = trimmedOrUndefined(state.eventDate);
  const endDate = trimmedOrUndefined(state.eventEndDate);
  const request: CreateBookingRequest = {
    addOnIds: [...state.addOnIds, ...figures.ruleAddOnIds],
    title: figures.effectiveTitle,
    eventTitle: figures.effectiveTitle,
    vatRate: figures.taxRate,
    taxLabel: figures.taxLabel,
    paymentMode: "pay_now",
    bookingType: event ? "event" : "shoot",
  };
  if (context.clientId) request.clientId = context.clientId;
  if (context.leadId) request.leadId = context.leadId;
  if (state.serviceIds.length > 0) request.serviceIds = state.serviceIds;
  if (figures.quoteLines.length > 0) {
    request.quoteLines = figures.quoteLines.map((line) => {
      const sent: Record<string, unknown> = {
        ruleType: line.ruleType,
        label: line.label,
        quantity: line.quantity,
        unitAmount: line.unitAmount,
        amount: line.amount,
      };
      if (line.ruleText) sent.ruleText = line.ruleText;
      return sent;
    });
  }
  if (figures.addOnQuantities.length > 0) request.addOnQuantities = figures.addOnQuantities;
  if (figures.serviceQuantities.length > 0) request.serviceQuantities = figures.serviceQuantities;
  if (date) request.eventDate = date;
  if (!event && date && endDate && endDate > date) request.eventEndDate = endDate;
  if (state.reminders.length > 0) request.reminderOffsetsMinutes = state.reminders;
  const location = trimmedOrUndefined(state.location);
  if (location) request.eventLocation = location;
  if (event && state.calendarId) request.calendarId = state.calendarId;
  if (figures.headcount !== null && figures.headcount > 0) request.headcount = figures.headcount;
  if (figures.anyAllDay) {
    request.isAllDay = true;
  } else {
    const start = trimmedOrUndefined(state.eventTime);
    const end = trimmedOrUndefined(state.eventEndTime);
    if (start) request.eventTime = start;
    if (end) request.eventEndTime = end;
  }
  if (figures.locationFee > 0) request.locationFee = figures.locationFee;
  const note = trimmedOrUndefined(state.note);
  if (note) request.customNote = note;
  if (state.planOn && quote.invoiceTotal > 0) request.paymentSchedule = state.planRows;
  const fixedDeposit = Number(state.fixedDeposit.replace(/,/g, ""));
  request.depositPercent = fixedDeposit > 0 ? 0 : state.depositPercent;
  const fixedDiscount = Number(state.fixedDiscount.replace(/,/g, ""));
  if (fixedDiscount > 0) request.discountAmount = quote.discountAmount;
  else if (state.discountPercent > 0) request.discountPercent = state.discountPercent;
  if (quote.invoiceTotal > 0 || quote.discountAmount > 0 || quote.depositAmount > 0) {
    const amounts: Record<string, number> = { clientTotal: quote.invoiceTotal };
    if (quote.depositAmount > 0) amounts.depositAmount = quote.depositAmount;
    if (quote.discountAmount > 0) amounts.discountAmount = quote.discountAmount;
    request.amounts = amounts;
  }
  if (context.studioMembershipId) request.studioMembershipId = context.studioMembershipId;
  if (event) {
    const team = state.teamIds.filter((id) => id !== SELF_MEMBER_ID && id !== OWNER_MEMBER_ID);
    if (team.length > 0) request.assigneeTeamMemberIds = team;
    const ownerChosen =
      state.teamIds.includes(OWNER_MEMBER_ID) ||
      (!context.studioMembershipId && state.teamIds.includes(SELF_MEMBER_ID));
    if (ownerChosen) request.ownerAssigned = true;
  }
  if (allowConflict || state.allowConflict) request.allowConflict = true;
  return request;
}

/** The toast after a booking is created: a priced one says its invoice is not shared yet. */
export function createdToast(
  invoiceTotal: number,
  clientName: string | null,
  paymentsConfigured: boolean | null | undefined,
): string {
  const name = clientName?.trim();
  if (invoiceTotal > 0 && paymentsConfigured === false)
    return "Booking created — set up payments before sharing the invoice";
  if (invoiceTotal > 0)
    return name
      ? `Booking created for ${name} — invoice stays private until you share the invoice`
      : "Booking created — invoice stays private until you share the invoice";
  return name ? `Booking created for ${name}` : "Booking created";
}
