// @vitest-environment node
// The page's quote against the local studio service: what the create form shows is what the
// stored booking reads back as, with no stray remainder line.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { createBooking, getBooking, listAddOns, listServices } from "../../lib";
import { startLiveService, type LiveService } from "../../lib/testing/live_service";
import { bookingMoneySummary, quoteTotals, type CatalogueItem, type QuoteInput } from "./money";

let service: LiveService;
let services: CatalogueItem[];
let addOns: CatalogueItem[];

beforeAll(async () => {
  service = await startLiveService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  services = (await listServices()) as CatalogueItem[];
  addOns = (await listAddOns()) as CatalogueItem[];
});

interface Case {
  serviceQuantity?: number;
  addOnQuantity?: number;
  locationFee?: number;
  discountPercent?: number;
  fixedDiscount?: string;
  vatRate?: number;
  quoteLines?: { label: string; amount: number; quantity: number; unitAmount: number }[];
}

const cases: [string, Case][] = [
  ["quantities with tax", { serviceQuantity: 2, addOnQuantity: 1.5, vatRate: 7.5 }],
  ["a percent discount, a fee and tax", { discountPercent: 12.5, locationFee: 333, vatRate: 2.3 }],
  ["a fixed discount", { fixedDiscount: "150", serviceQuantity: 3 }],
  ["tax on a half unit", { fixedDiscount: "1350", vatRate: 2.3 }],
  [
    "quote lines with a discount and tax",
    {
      discountPercent: 10,
      vatRate: 7.5,
      quoteLines: [{ label: "Extra time, 2hrs", amount: 301, quantity: 2, unitAmount: 150.5 }],
    },
  ],
];

describe("a quoted booking read back from the service", () => {
  it.each(cases)("%s", async (_, c) => {
    const [service1] = services;
    const [addOn1] = addOns;
    const quoteLines = c.quoteLines ?? [];
    const serviceQuantities = c.serviceQuantity
      ? [{ serviceId: service1._id, quantity: c.serviceQuantity }]
      : [];
    const addOnQuantities = c.addOnQuantity
      ? [{ addOnId: addOn1._id, quantity: c.addOnQuantity, source: "manual" as const }]
      : [];
    const input: QuoteInput = {
      services,
      addOns,
      serviceIds: [service1._id],
      addOnIds: [addOn1._id],
      serviceQuantities,
      addOnQuantities,
      extraCharges: quoteLines.reduce((sum, line) => sum + line.amount, 0),
      locationFee: c.locationFee ?? 0,
      discountPercent: c.discountPercent ?? 0,
      fixedDiscountAmount: c.fixedDiscount ?? "",
      depositPercent: 30,
      tax: { vat_rate: c.vatRate ?? 0, tax_label: "VAT" },
    };
    const quote = quoteTotals(input);
    const fixed = (c.fixedDiscount ?? "") !== "";
    const created = await createBooking({
      title: "Quoted",
      serviceIds: input.serviceIds,
      addOnIds: input.addOnIds,
      serviceQuantities,
      addOnQuantities,
      quoteLines,
      eventDate: "2027-03-06",
      eventTime: "22:30",
      eventEndTime: "01:00",
      locationFee: c.locationFee || null,
      vatRate: quote.vatRate,
      taxLabel: quote.taxLabel,
      depositPercent: 30,
      discountAmount: fixed ? quote.discountAmount : null,
      discountPercent: !fixed && (c.discountPercent ?? 0) > 0 ? c.discountPercent : null,
      amounts: {
        clientTotal: quote.invoiceTotal,
        depositAmount: quote.depositAmount,
        ...(quote.discountAmount > 0 ? { discountAmount: quote.discountAmount } : {}),
      },
      paymentMode: "pay_now",
    });
    const stored = await getBooking(String(created._id));
    const summary = bookingMoneySummary(stored);

    expect(summary.total).toBe(quote.invoiceTotal);
    expect(summary.discountAmount).toBe(quote.discountAmount);
    expect(summary.vatAmount).toBe(quote.vatAmount);
    expect(summary.depositRequired).toBe(quote.depositAmount);
    expect(summary.extraLineItems.map((line) => line.name)).not.toContain("Location & fees");
    expect(stored.eventHours).toBe(2.5);
  });
});
