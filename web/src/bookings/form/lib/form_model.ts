// The create form's derived values: the effective title and tax, the pricing-rule lines, and
// the figures of the live summary, all from the booking model. Pure: no React, no storage.
import {
  hoursBetween,
  parseClockTime,
  pricedQuoteLines,
  pricingRuleQuoteLines,
  quoteTotals,
  type AddOnQuantity,
  type OvertimeRounding,
  type PaymentScheduleItem,
  type PricedQuoteLine,
  type PricingRule,
  type QuoteBasisLine,
  type QuoteResult,
  type QuoteRuleKind,
  type TaxSettings,
} from "../../lib";
import type { BookingIntent } from "./draft";
import {
  keepAddOnQuantities,
  manualAddOnQuantities,
  mergeAddOnQuantities,
  serviceQuantitiesForRequest,
} from "./quantities";
import { parseVatRate } from "./tax_rate";

export interface CatalogueService {
  _id: string;
  name: string;
  basePrice?: number | null;
  description?: string | null;
  durationMinutes?: number | null;
  isAllDay?: boolean | null;
  isActive?: boolean | null;
  includedHeadcount?: number | null;
  [field: string]: unknown;
}

export interface CatalogueAddOn {
  _id: string;
  name: string;
  price?: number | null;
  [field: string]: unknown;
}

export interface CreateFormState {
  serviceIds: string[];
  serviceCounts: Record<string, number>;
  addOnIds: string[];
  /** The quantities the user typed (source "manual"). */
  addOnQuantities: AddOnQuantity[];
  title: string;
  eventDate: string;
  eventEndDate: string;
  eventTime: string;
  eventEndTime: string;
  headcount: string;
  location: string;
  locationFee: string;
  note: string;
  reminders: number[];
  depositPercent: number;
  fixedDeposit: string;
  discountPercent: number;
  fixedDiscount: string;
  /** null until the user types: the studio's default applies. */
  vatRateText: string | null;
  taxLabelText: string | null;
  planOn: boolean;
  planRows: PaymentScheduleItem[];
  dismissedKinds: QuoteRuleKind[];
  studioRates: Partial<Record<QuoteRuleKind, number | null>>;
  calendarId: string;
  teamIds: string[];
  allowConflict: boolean;
}

export interface FormContext {
  /**
   * The add-on quantities count as entered, rule entries included (the edit form keeps what the
   * booking stores and what the user accepted); otherwise only typed quantities above 1 count.
   */
  addOnQuantitiesAsEntered?: boolean;
  intent: BookingIntent;
  clientName: string | null;
  /** Active services, in catalogue order. */
  services: CatalogueService[];
  addOns: CatalogueAddOn[];
  pricingRules: PricingRule[];
  rounding: OvertimeRounding;
  studioTax: TaxSettings;
}

export interface FormFigures {
  effectiveTitle: string;
  taxRate: number;
  taxLabel: string;
  bookedHours: number | null;
  headcount: number | null;
  basisLines: QuoteBasisLine[];
  pricedLines: PricedQuoteLine[];
  unpricedLines: QuoteBasisLine[];
  /** Priced lines not carried by a catalogue add-on: sent as the booking's quote lines. */
  quoteLines: PricedQuoteLine[];
  ruleAddOnIds: string[];
  ruleAddOnQuantities: AddOnQuantity[];
  addOnQuantities: AddOnQuantity[];
  serviceQuantities: { serviceId: string; quantity: number }[];
  extraCharges: number;
  locationFee: number;
  quote: QuoteResult;
  balanceLater: number;
  anyAllDay: boolean;
  showInstallments: boolean;
}

export function defaultTitle(clientName: string | null): string {
  const name = (clientName ?? "").trim();
  return name === "" ? "" : `Booking for ${name}`;
}

export function chosenServices(state: CreateFormState, services: CatalogueService[]) {
  const chosen = new Set(state.serviceIds);
  return services.filter((service) => chosen.has(service._id));
}

function effectiveTitle(state: CreateFormState, context: FormContext): string {
  const typed = state.title.trim();
  if (typed !== "") return typed;
  const fallback = defaultTitle(context.clientName);
  if (fallback !== "") return fallback;
  if (context.intent === "studio_event") return "";
  return chosenServices(state, context.services)[0]?.name.trim() || "Booking";
}

function wholeNumber(text: string): number | null {
  const trimmed = text.trim();
  return /^\d+$/.test(trimmed) ? Number(trimmed) : null;
}

const amountText = (text: string) => text.replace(/,/g, "");

export function formFigures(state: CreateFormState, context: FormContext): FormFigures {
  const typedRate = state.vatRateText === null ? null : parseVatRate(state.vatRateText);
  const taxRate = typedRate ?? context.studioTax.vat_rate;
  const taxLabel = state.taxLabelText?.trim() || context.studioTax.tax_label;
  const bookedHours = hoursBetween(state.eventTime, state.eventEndTime);
  const headcount = wholeNumber(state.headcount);
  const basis = {
    services: context.services,
    serviceIds: state.serviceIds,
    pricingRules: context.pricingRules,
    bookedHours,
    headcount,
    rounding: context.rounding,
    serviceQuantities: state.serviceCounts,
  };
  const dismissed = new Set(state.dismissedKinds);
  const basisLines = pricingRuleQuoteLines(basis);
  const pricedLines = pricedQuoteLines(basis, state.studioRates).filter(
    (line) => !dismissed.has(line.ruleType),
  );
  const pricedKinds = new Set(pricedLines.map((line) => line.ruleType));
  const unpricedLines = basisLines.filter(
    (line) => !pricedKinds.has(line.ruleType) && !dismissed.has(line.ruleType),
  );
  const catalogueAddOns = new Set(context.addOns.map((addOn) => addOn._id));
  const chosenAddOns = new Set(state.addOnIds);
  const carried = (line: PricedQuoteLine) =>
    line.addOnId !== undefined && catalogueAddOns.has(line.addOnId);
  const ruleLines = pricedLines.filter(carried);
  const quoteLines = pricedLines.filter((line) => !carried(line));
  const ruleAddOnIds = [
    ...new Set(
      ruleLines.map((line) => line.addOnId as string).filter((id) => !chosenAddOns.has(id)),
    ),
  ];
  const ruleAddOnQuantities: AddOnQuantity[] = ruleLines.map((line) => {
    const entry: AddOnQuantity = {
      addOnId: line.addOnId as string,
      quantity: line.quantity,
      source: "rule",
      ruleType: line.ruleType,
    };
    if (line.ruleText) entry.ruleText = line.ruleText;
    return entry;
  });
  const manual = manualAddOnQuantities(
    state.addOnIds,
    Object.fromEntries(state.addOnQuantities.map((entry) => [entry.addOnId, entry.quantity])),
  );
  const addOnQuantities = context.addOnQuantitiesAsEntered
    ? keepAddOnQuantities(state.addOnQuantities, state.addOnIds)
    : mergeAddOnQuantities(ruleAddOnQuantities, manual);
  const serviceQuantities = serviceQuantitiesForRequest(state.serviceIds, state.serviceCounts);
  const extraCharges = quoteLines.reduce((sum, line) => sum + line.amount, 0);
  const fee = Number(amountText(state.locationFee));
  const locationFee = Number.isFinite(fee) ? fee : 0;
  const quote = quoteTotals({
    services: context.services,
    addOns: context.addOns,
    serviceIds: state.serviceIds,
    addOnIds: [...state.addOnIds, ...ruleAddOnIds],
    serviceQuantities,
    addOnQuantities,
    extraCharges,
    locationFee,
    discountPercent: state.discountPercent,
    fixedDiscountAmount: state.fixedDiscount,
    depositPercent: state.depositPercent,
    fixedDepositAmount: state.fixedDeposit,
    tax: { vat_rate: taxRate, tax_label: taxLabel },
  });
  const total = quote.invoiceTotal;
  return {
    effectiveTitle: effectiveTitle(state, context),
    taxRate,
    taxLabel,
    bookedHours,
    headcount,
    basisLines,
    pricedLines,
    unpricedLines,
    quoteLines,
    ruleAddOnIds,
    ruleAddOnQuantities,
    addOnQuantities,
    serviceQuantities,
    extraCharges,
    locationFee,
    quote,
    balanceLater: Math.max(0, total - quote.depositAmount),
    anyAllDay: chosenServices(state, context.services).some((service) => service.isAllDay === true),
    showInstallments: total > 0 && (state.planOn || quote.depositAmount < total),
  };
}

/** Kinds the user dismissed that no longer apply are forgotten, so they come back later. */
export function liveDismissedKinds(dismissed: QuoteRuleKind[], basis: QuoteBasisLine[]) {
  const present = new Set(basis.map((line) => line.ruleType));
  const kept = dismissed.filter((kind) => present.has(kind));
  return kept.length === dismissed.length ? dismissed : kept;
}

/** The included headcount of the chosen packages (absent counts 0). */
export function includedHeadcountSum(state: CreateFormState, services: CatalogueService[]) {
  return chosenServices(state, services).reduce(
    (sum, service) => sum + (service.includedHeadcount ?? 0),
    0,
  );
}

export const isClockTime = (text: string) => parseClockTime(text) !== null;
