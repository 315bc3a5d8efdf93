// How the create form's fields follow one another: the end time worked out from the packages,
// the headcount from what they include, and the form's starting content.
import {
  endTimeFromPackages,
  REST_OF_DAY_END,
  type PaymentScheduleItem,
  type TimedService,
} from "../../lib";
import type { BookingSuggestion } from "../../../lib";
import type { CreateBookingDraft } from "./draft";
import { defaultTitle, type CatalogueService, type CreateFormState } from "./form_model";

export interface EndTimeState {
  eventEndTime: string;
  endTimeComputed: boolean;
}

/** The end time after the start or the packages changed (a typed end time is kept). */
export function followEndTime(
  start: string,
  chosen: (CatalogueService & { quantity?: number })[],
  current: EndTimeState,
): EndTimeState {
  if (current.eventEndTime === REST_OF_DAY_END) return current;
  if (chosen.some((service) => service.isAllDay === true)) {
    return { eventEndTime: "", endTimeComputed: false };
  }
  const computed =
    start.trim() !== "" && chosen.length > 0
      ? endTimeFromPackages(start, chosen as TimedService[])
      : null;
  if (computed === null) {
    return current.endTimeComputed ? { eventEndTime: "", endTimeComputed: false } : current;
  }
  if (current.eventEndTime === "" || current.endTimeComputed) {
    return { eventEndTime: computed, endTimeComputed: true };
  }
  return current;
}

/** The headcount text after the chosen packages changed. */
export function followHeadcount(
  previousIds: string[],
  nextIds: string[],
  headcount: string,
  services: CatalogueService[],
): string {
  const chosen = new Set(nextIds);
  const included = services
    .filter((service) => chosen.has(service._id))
    .reduce((sum, service) => sum + (service.includedHeadcount ?? 0), 0);
  const typed = Number(headcount);
  if (previousIds.length === 0 && nextIds.length > 0 && typed > 0) return headcount;
  return included > 0 ? String(included) : "";
}

export interface FormStart {
  state: CreateFormState;
  showDiscountAmount: boolean;
  showDepositAmount: boolean;
  /** Whether the form resumed a draft worth mentioning. */
  resumed: boolean;
  /** The draft's step, kept as restored (the form is one page). */
  step: number;
}

export interface StartInput {
  intent: "photography" | "studio_event";
  clientName: string | null;
  activeServices: CatalogueService[];
  addOnIds: Set<string>;
  lastDepositPercent: number;
  lastEventLocation: string;
}

export function emptyFormState(): CreateFormState {
  return {
    serviceIds: [],
    serviceCounts: {},
    addOnIds: [],
    addOnQuantities: [],
    title: "",
    eventDate: "",
    eventEndDate: "",
    eventTime: "",
    eventEndTime: "",
    headcount: "",
    location: "",
    locationFee: "",
    note: "",
    reminders: [],
    depositPercent: 100,
    fixedDeposit: "",
    discountPercent: 0,
    fixedDiscount: "",
    vatRateText: null,
    taxLabelText: null,
    planOn: false,
    planRows: [],
    dismissedKinds: [],
    studioRates: {},
    calendarId: "",
    teamIds: [],
    allowConflict: false,
  };
}

function onlyActiveService(services: CatalogueService[]): string[] {
  return services.length === 1 ? [services[0]._id] : [];
}

function withServices(state: CreateFormState, ids: string[], services: CatalogueService[]) {
  return {
    ...state,
    serviceIds: ids,
    headcount: followHeadcount([], ids, state.headcount, services),
  };
}

export function freshStart(input: StartInput): FormStart {
  const base = emptyFormState();
  const state = withServices(
    {
      ...base,
      title: defaultTitle(input.clientName),
      location: input.intent === "studio_event" ? input.lastEventLocation : "",
      depositPercent: input.lastDepositPercent,
    },
    onlyActiveService(input.activeServices),
    input.activeServices,
  );
  return { state, showDiscountAmount: true, showDepositAmount: true, resumed: false, step: 1 };
}

export function startFromDraft(draft: CreateBookingDraft, input: StartInput): FormStart {
  const fallbackTitle = defaultTitle(input.clientName);
  const serviceIds =
    draft.serviceIds.length > 0 ? draft.serviceIds : onlyActiveService(input.activeServices);
  const event = input.intent === "studio_event";
  const state: CreateFormState = {
    ...emptyFormState(),
    serviceIds,
    addOnIds: draft.addOnIds,
    title: draft.title || fallbackTitle,
    eventDate: draft.eventDate,
    eventEndDate: draft.eventEndDate,
    eventTime: draft.eventTime,
    eventEndTime: draft.eventEndTime,
    headcount: draft.headcount !== null && draft.headcount > 0 ? String(draft.headcount) : "",
    location: draft.eventLocation.trim() || (event ? input.lastEventLocation : ""),
    locationFee: draft.locationFee,
    note: draft.customNote,
    reminders: draft.reminderOffsets,
    depositPercent: draft.depositPercent,
    discountPercent: draft.discountPercent,
    fixedDiscount: draft.fixedDiscountAmount,
    fixedDeposit: draft.fixedDepositAmount,
    planOn: draft.customSchedule,
    planRows: draft.scheduleRows as PaymentScheduleItem[],
    calendarId: event ? (draft.calendarId ?? "") : "",
    teamIds: event ? (draft.teamMemberIds ?? []) : [],
  };
  const resumed =
    (draft.title !== "" && draft.title !== fallbackTitle) ||
    draft.serviceIds.length > 0 ||
    draft.step > 1;
  return {
    state,
    showDiscountAmount: draft.fixedDiscountAmount.trim() !== "",
    showDepositAmount: draft.fixedDepositAmount.trim() !== "",
    resumed,
    step: draft.step,
  };
}

export function startFromSuggestion(suggestion: BookingSuggestion, input: StartInput): FormStart {
  const start = freshStart(input);
  const active = new Set(input.activeServices.map((service) => service._id));
  const detected = (suggestion.detectedServiceIds ?? []).filter((id) => active.has(id));
  const serviceIds = detected.length > 0 ? detected : onlyActiveService(input.activeServices);
  const state = withServices(
    {
      ...start.state,
      addOnIds: (suggestion.detectedAddOnIds ?? []).filter((id) => input.addOnIds.has(id)),
      title: suggestion.suggestedTitle || defaultTitle(input.clientName),
      eventDate: suggestion.suggestedDate ?? "",
      eventTime: suggestion.suggestedTime ?? "",
      location: suggestion.suggestedLocation ?? "",
    },
    serviceIds,
    input.activeServices,
  );
  let { showDiscountAmount, showDepositAmount } = start;
  const depositAmount = suggestion.depositAmount ?? 0;
  if (suggestion.depositType === "fixed" && depositAmount > 0) {
    state.fixedDeposit = String(depositAmount);
    showDepositAmount = true;
  } else if (typeof suggestion.depositPercent === "number") {
    state.depositPercent = suggestion.depositPercent;
  }
  const discountAmount = suggestion.discountAmount ?? 0;
  const discountPercent = suggestion.discountPercent ?? 0;
  if (suggestion.discountType === "fixed" && discountAmount > 0) {
    state.fixedDiscount = String(discountAmount);
    showDiscountAmount = true;
  } else if (suggestion.discountType === "percent" && discountPercent > 0) {
    state.discountPercent = discountPercent;
  } else if (discountAmount > 0) {
    state.fixedDiscount = String(discountAmount);
    showDiscountAmount = true;
  }
  return { state, showDiscountAmount, showDepositAmount, resumed: false, step: 1 };
}

/** What the draft keeps of the form. */
export function draftOf(
  state: CreateFormState,
  intent: "photography" | "studio_event",
  step = 1,
): Omit<CreateBookingDraft, "schemaVersion"> {
  const headcount = Number(state.headcount);
  const draft: Omit<CreateBookingDraft, "schemaVersion"> = {
    step,
    serviceIds: state.serviceIds,
    addOnIds: state.addOnIds,
    title: state.title,
    eventDate: state.eventDate,
    eventEndDate: state.eventEndDate,
    eventTime: state.eventTime,
    eventEndTime: state.eventEndTime,
    headcount: Number.isFinite(headcount) && headcount > 0 ? headcount : null,
    eventLocation: state.location,
    locationFee: state.locationFee,
    customNote: state.note,
    reminderOffsets: state.reminders,
    depositPercent: state.depositPercent,
    discountPercent: state.discountPercent,
    fixedDiscountAmount: state.fixedDiscount,
    fixedDepositAmount: state.fixedDeposit,
    customSchedule: state.planOn,
    scheduleRows: state.planRows,
  };
  if (intent === "studio_event") {
    draft.teamMemberIds = state.teamIds;
    draft.calendarId = state.calendarId;
  }
  return draft;
}
