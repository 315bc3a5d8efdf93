// The arithmetic of a booking's price: the invoice side reads a stored booking, the form side
// (`quoteTotals`) turns what the user picked into the figures the forms show and send. Pure
// computation on plain records; amounts are whole units of the studio's currency.
import { formatAmount, parseAmountInput } from "../../ui";
import {
  atLeastZero,
  finiteOrNull,
  isObject,
  numberOr,
  positiveOrNull,
  roundCents,
  roundMoney,
  sum,
  textOrNull,
} from "./numbers";

/** A booking as the service sends it; every field may be absent or of another type. */
export type BookingRecord = Record<string, unknown>;

export interface LineItem {
  name: string;
  price: number;
  quantity?: number;
  unitAmount?: number;
  badge?: "Add-on";
}

export interface PriceBreakdown {
  packages: LineItem[];
  addOns: LineItem[];
  extraLineItems: LineItem[];
  discountAmount: number;
  vatAmount: number;
  vatRate: number | null;
  taxLabel: string | null;
  total: number;
  depositRequired: number;
  depositPercent: number | null;
  amountPaid: number;
  balanceDue: number;
  hasBreakdown: boolean;
  paymentDueDate: string | null;
}

export interface TaxSettings {
  vat_rate: number;
  tax_label: string;
}

export const DEFAULT_TAX: TaxSettings = { vat_rate: 0, tax_label: "VAT" };

export interface CatalogueItem {
  _id: string;
  basePrice?: number | null;
  price?: number | null;
  [field: string]: unknown;
}

export interface ServiceQuantity {
  serviceId: string;
  quantity: number;
}

export interface AddOnQuantity {
  addOnId: string;
  quantity: number;
  source?: "manual" | "rule";
  ruleType?: string;
  ruleText?: string;
}

export interface QuoteInput {
  services: CatalogueItem[];
  addOns: CatalogueItem[];
  serviceIds: string[];
  addOnIds: string[];
  serviceQuantities: ServiceQuantity[];
  addOnQuantities: AddOnQuantity[];
  extraCharges?: number;
  locationFee: number;
  discountPercent: number;
  fixedDiscountAmount: string;
  depositPercent: number;
  fixedDepositAmount?: string;
  tax: Partial<TaxSettings> | null;
}

export interface QuoteResult {
  subtotal: number;
  discountAmount: number;
  vatAmount: number;
  vatRate: number;
  taxLabel: string;
  invoiceTotal: number;
  depositAmount: number;
}

export interface BookingAmounts {
  clientTotal: number;
  depositAmount?: number;
  discountAmount?: number;
}

/** Sum of a numeric field over a list's objects; anything else counts 0. */
export function sumField(list: unknown, field: string): number {
  if (!Array.isArray(list)) return 0;
  return sum(list.map((entry) => (isObject(entry) ? numberOr(entry[field]) : 0)));
}

function entryId(entry: unknown): string | null {
  if (typeof entry === "string") return entry.trim() === "" ? null : entry;
  if (isObject(entry) && typeof entry._id === "string" && entry._id !== "") return entry._id;
  return null;
}

/** Ids of a list of id texts or records with `_id`; empty entries are dropped. */
export function idList(list: unknown): string[] {
  if (!Array.isArray(list)) return [];
  return list.map(entryId).filter((id): id is string => id !== null);
}

export function titleCaseWords(text: string): string {
  return text
    .trim()
    .split(/\s+/)
    .filter((word) => word !== "")
    .map((word) => word.charAt(0).toUpperCase() + word.slice(1).toLowerCase())
    .join(" ");
}

function quantityEntry(list: unknown, key: string, id: unknown): number | null {
  if (!Array.isArray(list) || id === undefined || id === null) return null;
  const entry = list.find((item) => isObject(item) && String(item[key]) === String(id));
  return isObject(entry) ? positiveOrNull(entry.quantity) : null;
}

/** A service counts whole times: 2.7 counts 2; a missing or non-positive entry counts once. */
function serviceCount(quantity: number | null): number {
  return quantity === null ? 1 : Math.max(1, Math.trunc(quantity));
}

function priced(name: string, unit: number, quantity: number, badge?: "Add-on"): LineItem {
  const line: LineItem = { name, price: roundMoney(unit * quantity) };
  if (quantity !== 1) Object.assign(line, { quantity, unitAmount: unit });
  if (badge) line.badge = badge;
  return line;
}

function namedEntries(list: unknown): Record<string, unknown>[] {
  if (!Array.isArray(list)) return [];
  return list.filter((entry): entry is Record<string, unknown> => {
    return isObject(entry) && textOrNull(entry.name) !== null;
  });
}

/** Lines of the booking's populated services, quantity-aware; empty when none are populated. */
function serviceLines(booking: BookingRecord): LineItem[] {
  return namedEntries(booking.serviceIds).map((service) => {
    const quantity = serviceCount(
      quantityEntry(booking.serviceQuantities, "serviceId", service._id),
    );
    const unit = atLeastZero(numberOr(service.basePrice));
    return priced(titleCaseWords(textOrNull(service.name) as string), unit, quantity);
  });
}

export function packageLines(booking: BookingRecord): LineItem[] {
  const lines = serviceLines(booking);
  if (lines.length > 0) return lines;
  const legacyService = isObject(booking.service) ? textOrNull(booking.service.name) : null;
  const name = textOrNull(booking.serviceName) ?? legacyService ?? "Service";
  const price = finiteOrNull(booking.basePrice) ?? numberOr(booking.totalAmount);
  return [{ name: titleCaseWords(name), price: atLeastZero(price) }];
}

export function addOnLines(booking: BookingRecord): LineItem[] {
  const list = booking.addOnIds ?? booking.addOns;
  return namedEntries(list).map((addOn) => {
    const quantity = quantityEntry(booking.addOnQuantities, "addOnId", addOn._id) ?? 1;
    const unit = atLeastZero(numberOr(addOn.price));
    return priced(titleCaseWords(textOrNull(addOn.name) as string), unit, quantity, "Add-on");
  });
}

/** The booking's own quote lines (overtime, extra people, ...) with an amount above 0. */
export function quoteLineItems(booking: BookingRecord): LineItem[] {
  if (!Array.isArray(booking.quoteLines)) return [];
  return booking.quoteLines.flatMap((entry): LineItem[] => {
    if (!isObject(entry)) return [];
    const amount = positiveOrNull(entry.amount);
    const label = typeof entry.label === "string" ? entry.label : "";
    if (amount === null || label === "") return [];
    const line: LineItem = { name: label, price: amount };
    const quantity = positiveOrNull(entry.quantity);
    const unitAmount = positiveOrNull(entry.unitAmount);
    if (quantity !== null) line.quantity = quantity;
    if (unitAmount !== null) line.unitAmount = unitAmount;
    return [line];
  });
}

const lineTotal = (lines: LineItem[]) => sum(lines.map((line) => line.price));
const locationFee = (booking: BookingRecord) => numberOr(booking.locationFee);

/**
 * What the populated services come to, quantity-aware, or null when none are populated: the
 * sum of `serviceLines`' prices without naming the lines, which totals over thousands of
 * bookings do not need.
 */
function servicesAmount(booking: BookingRecord): number | null {
  const services = namedEntries(booking.serviceIds);
  if (services.length === 0) return null;
  return sum(
    services.map((service) => {
      const quantity = serviceCount(
        quantityEntry(booking.serviceQuantities, "serviceId", service._id),
      );
      return roundMoney(atLeastZero(numberOr(service.basePrice)) * quantity);
    }),
  );
}

/** The sum of `addOnLines`' prices, without naming the lines. */
function addOnsAmount(booking: BookingRecord): number {
  return sum(
    namedEntries(booking.addOnIds ?? booking.addOns).map((addOn) => {
      const quantity = quantityEntry(booking.addOnQuantities, "addOnId", addOn._id) ?? 1;
      return roundMoney(atLeastZero(numberOr(addOn.price)) * quantity);
    }),
  );
}

/**
 * The priced lines before discount and tax. Populated services count with their quantities;
 * without them the stored base price stands in (`storedZeroCounts`: whether a stored 0 is the
 * base or falls back to the services' prices).
 */
function grossBeforeDiscount(booking: BookingRecord, storedZeroCounts: boolean): number {
  const populated = servicesAmount(booking);
  const stored = finiteOrNull(booking.basePrice);
  const useStored = stored !== null && (storedZeroCounts || stored > 0);
  const services =
    populated !== null ? populated : useStored ? stored : sumField(booking.serviceIds, "basePrice");
  return (
    services + addOnsAmount(booking) + lineTotal(quoteLineItems(booking)) + locationFee(booking)
  );
}

export function bookingDiscount(booking: BookingRecord): number {
  const amount = positiveOrNull(booking.discountAmount);
  if (amount !== null) return amount;
  const percent = positiveOrNull(booking.discountPercent);
  if (percent === null) return 0;
  return atLeastZero(roundMoney((grossBeforeDiscount(booking, true) * percent) / 100));
}

export function bookingTotal(booking: BookingRecord): number {
  const stored = atLeastZero(numberOr(booking.totalAmount));
  const discount = bookingDiscount(booking);
  // Without a discount a stored total stands, and the lines need no pricing at all.
  if (discount <= 0 && stored > 0) return stored;
  const gross = grossBeforeDiscount(booking, false);
  const recomputed = atLeastZero(gross - discount + numberOr(booking.vatAmount));
  if (discount <= 0) return recomputed;
  // A stored total from before the discount was applied is replaced by the recomputed one.
  if (stored > recomputed && stored >= gross - discount - 1) return recomputed;
  return stored > 0 ? stored : recomputed;
}

export function depositRequired(booking: BookingRecord, total: number): number {
  if (total <= 0) return 0;
  const percent = positiveOrNull(booking.depositPercent);
  const amount = positiveOrNull(booking.depositAmount);
  if (percent !== null && percent <= 100) {
    const byPercent = roundMoney((total * percent) / 100);
    return amount !== null && amount <= total && amount <= byPercent ? amount : byPercent;
  }
  return amount !== null ? Math.min(amount, total) : 0;
}

export function lineItemQuantityText(line: LineItem): string | null {
  const { quantity, unitAmount } = line;
  if (!quantity || !unitAmount || quantity <= 0 || unitAmount <= 0) return null;
  return `${quantity} \u00d7 ${formatAmount(unitAmount)}`;
}

export function bookingAmountPaid(booking: BookingRecord): number {
  return atLeastZero(numberOr(booking.amountPaid));
}

export function bookingMoneySummary(booking: BookingRecord): PriceBreakdown {
  const packages = packageLines(booking);
  const addOns = addOnLines(booking);
  const quoteLines = quoteLineItems(booking);
  const discountAmount = bookingDiscount(booking);
  const total = bookingTotal(booking);
  const deposit = depositRequired(booking, total);
  const amountPaid = bookingAmountPaid(booking);
  const fee = locationFee(booking);
  const net = lineTotal(packages) + lineTotal(addOns) + fee - discountAmount;
  const vatAmount = atLeastZero(numberOr(booking.vatAmount));
  const storedRate = positiveOrNull(booking.vatRate);
  const vatRate =
    storedRate ?? (vatAmount > 0 && net > 0 ? roundMoney((vatAmount * 100) / net) : null);
  // Cents are the smallest remainder worth a line; binary leftovers below them are not.
  const remainder = roundCents(total - net - vatAmount - lineTotal(quoteLines)) + 0;
  const extraLineItems = [...quoteLines];
  if (fee > 0) extraLineItems.push({ name: "Location fee", price: fee });
  else if (remainder !== 0) extraLineItems.push({ name: "Location & fees", price: remainder });
  const storedPercent = positiveOrNull(booking.depositPercent);
  const depositPercent =
    storedPercent ??
    (total > 0 && deposit > 0 ? Math.min(100, roundMoney((deposit * 100) / total)) : null);
  const hasBreakdown =
    packages.length + addOns.length + extraLineItems.length > 0 ||
    discountAmount > 0 ||
    vatAmount > 0;
  return {
    packages,
    addOns,
    extraLineItems,
    discountAmount,
    vatAmount,
    vatRate,
    taxLabel: textOrNull(booking.taxLabel),
    total,
    depositRequired: deposit,
    depositPercent,
    amountPaid,
    balanceDue: atLeastZero(total - amountPaid),
    hasBreakdown,
    paymentDueDate: typeof booking.paymentDueDate === "string" ? booking.paymentDueDate : null,
  };
}

export function isDepositOutstanding(summary: PriceBreakdown): boolean {
  return summary.depositRequired > 0 && summary.amountPaid < summary.depositRequired;
}

export function normalizeTaxDefaults(tax: Partial<TaxSettings> | null | undefined): TaxSettings {
  if (!tax) return { ...DEFAULT_TAX };
  return {
    vat_rate: atLeastZero(numberOr(tax.vat_rate)),
    tax_label: textOrNull(tax.tax_label) ?? "VAT",
  };
}

export function applyVat(
  subtotalBeforeDiscount: number,
  discountAmount: number,
  vatRate: number,
): { subtotalAfterDiscount: number; vatAmount: number; totalAmount: number } {
  const subtotalAfterDiscount = atLeastZero(subtotalBeforeDiscount - discountAmount);
  const rate = atLeastZero(numberOr(vatRate));
  const vatAmount = rate > 0 ? roundMoney((subtotalAfterDiscount * rate) / 100) : 0;
  return { subtotalAfterDiscount, vatAmount, totalAmount: subtotalAfterDiscount + vatAmount };
}

function chosenTotal(
  catalogue: CatalogueItem[],
  chosen: string[],
  unitOf: (item: CatalogueItem) => number,
  quantityOf: (id: string) => number,
): number {
  const ids = new Set(chosen);
  return sum(
    catalogue
      .filter((item) => ids.has(item._id))
      .map((item) => roundMoney(unitOf(item) * quantityOf(item._id))),
  );
}

/** A typed fixed amount capped at the base when above 0, else the rounded percent of the base. */
function fixedOrShare(fixedText: string | undefined, percent: number, base: number): number {
  const fixed = parseAmountInput(fixedText ?? "") ?? 0;
  if (fixed > 0) return Math.min(fixed, base);
  return percent > 0 && base > 0 ? roundMoney((base * percent) / 100) : 0;
}

export function quoteTotals(input: QuoteInput): QuoteResult {
  const tax = normalizeTaxDefaults(input.tax);
  const services = chosenTotal(
    input.services,
    input.serviceIds,
    (service) => numberOr(service.basePrice),
    (id) => serviceCount(quantityEntry(input.serviceQuantities, "serviceId", id)),
  );
  const addOns = chosenTotal(
    input.addOns,
    input.addOnIds,
    (addOn) => numberOr(addOn.price),
    (id) => {
      const entry = input.addOnQuantities.find((item) => item.addOnId === id);
      return entry ? numberOr(entry.quantity, 1) : 1;
    },
  );
  const subtotal =
    services +
    addOns +
    atLeastZero(numberOr(input.locationFee)) +
    atLeastZero(numberOr(input.extraCharges));
  const discountAmount = fixedOrShare(
    input.fixedDiscountAmount,
    numberOr(input.discountPercent),
    subtotal,
  );
  const { vatAmount, totalAmount } = applyVat(subtotal, discountAmount, tax.vat_rate);
  const depositAmount = fixedOrShare(
    input.fixedDepositAmount,
    numberOr(input.depositPercent),
    totalAmount,
  );
  return {
    subtotal,
    discountAmount,
    vatAmount,
    vatRate: tax.vat_rate,
    taxLabel: tax.tax_label,
    invoiceTotal: totalAmount,
    depositAmount,
  };
}

export function isPaidInFull(booking: BookingRecord): boolean {
  const summary = bookingMoneySummary(booking);
  return summary.total > 0 && summary.balanceDue <= 0;
}

const isCancelled = (booking: BookingRecord) => booking.status === "cancelled";
const invoiceShared = (booking: BookingRecord) =>
  booking.invoiceSharedAt !== undefined && booking.invoiceSharedAt !== null;

export function pricingLockReason(booking: BookingRecord): string | null {
  if (isCancelled(booking)) return "This booking is cancelled.";
  if (invoiceShared(booking)) {
    return "The client already has this invoice, so its pricing is locked.";
  }
  if (bookingAmountPaid(booking) > 0 || isPaidInFull(booking)) {
    return "Pricing locks once a payment is confirmed.";
  }
  return null;
}

export function isPricingEditable(booking: BookingRecord): boolean {
  return pricingLockReason(booking) === null;
}

export function areSessionDetailsEditable(booking: BookingRecord): boolean {
  return !isCancelled(booking) && !isPaidInFull(booking);
}

export function invoiceNumberLabel(invoiceNumber: number | null | undefined): string | null {
  if (invoiceNumber === null || invoiceNumber === undefined) return null;
  if (!Number.isFinite(invoiceNumber)) return null;
  return `INV-${String(invoiceNumber).padStart(4, "0")}`;
}

export function isBookingOverdue(booking: BookingRecord): boolean {
  return (
    booking.paymentStatus === "overdue" ||
    booking.status === "overdue" ||
    booking.isOverdue === true
  );
}

export function balanceTextClass(amount: number, overdue: boolean): string {
  if (amount <= 0) return "text-nobra-fg";
  return overdue ? "text-nobra-red" : "text-nobra-yellow";
}

export function overdueTextClass(amount: number): string {
  return amount > 0 ? "text-nobra-red" : "text-nobra-fg";
}

export function discountTextClass(): string {
  return "text-nobra-red";
}

export function bookingCustomNote(booking: BookingRecord): string {
  return textOrNull(booking.customNote) ?? textOrNull(booking.custom_note) ?? "";
}

export function bookingServiceIds(booking: BookingRecord, catalogue: CatalogueItem[]): string[] {
  const ids = idList(booking.serviceIds);
  if (ids.length > 0) return ids;
  const names = textOrNull(booking.serviceName);
  if (names === null || catalogue.length === 0) return [];
  const wanted = new Set(names.split(",").map((part) => part.trim().toLowerCase()));
  return catalogue
    .filter((service) => {
      const name = typeof service.name === "string" ? service.name.trim().toLowerCase() : "";
      return name !== "" && wanted.has(name);
    })
    .map((service) => service._id);
}
