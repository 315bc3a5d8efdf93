import { describe, expect, it } from "vitest";
import { createBookingBody } from "../../../lib";
import { formFigures, type CreateFormState, type FormContext } from "./form_model";
import { emptyFormState } from "./form_rules";
import { createBookingRequest, createFormError, type SaveContext } from "../../create/lib/request";

const services = [
  { _id: "svc-wedding", name: "Wedding day", basePrice: 2400, durationMinutes: 600 },
  { _id: "svc-portrait", name: "Portrait session", basePrice: 350, durationMinutes: 90 },
];
const addOns = [
  { _id: "addon-extra-hour", name: "Extra hour", price: 150 },
  { _id: "addon-album", name: "Printed album", price: 450 },
];

function state(changes: Partial<CreateFormState> = {}): CreateFormState {
  return { ...emptyFormState(), ...changes };
}

const context: SaveContext = {
  intent: "photography",
  clientName: "Maria Santos",
  services,
  addOns,
  pricingRules: [],
  rounding: "up",
  studioTax: { vat_rate: 23, tax_label: "IVA" },
  clientId: "client-maria",
  leadId: null,
  studioMembershipId: null,
  teamRequired: false,
  studioWithoutServices: false,
};

// Wedding day × 2, Extra hour × 1.5, 10% off, IVA 23%, 30% deposit.
const wedding = state({
  serviceIds: ["svc-wedding"],
  serviceCounts: { "svc-wedding": 2 },
  addOnIds: ["addon-extra-hour"],
  addOnQuantities: [{ addOnId: "addon-extra-hour", quantity: 1.5, source: "manual" }],
  discountPercent: 10,
  depositPercent: 30,
  eventDate: "2027-03-06",
});

describe("the create form's figures", () => {
  it("prices quantities, discount, the studio's tax and the deposit", () => {
    const figures = formFigures(wedding, context);
    expect(figures.quote).toMatchObject({
      subtotal: 5025,
      discountAmount: 503,
      vatAmount: 1040,
      vatRate: 23,
      taxLabel: "IVA",
      invoiceTotal: 5562,
      depositAmount: 1669,
    });
    expect(figures.balanceLater).toBe(5562 - 1669);
    expect(figures.effectiveTitle).toBe("Booking for Maria Santos");
  });

  it("sends exactly the figures it shows, with quantities and tax", () => {
    const figures = formFigures(wedding, context);
    const body = createBookingBody(createBookingRequest(wedding, figures, context, false));
    expect(body).toMatchObject({
      clientId: "client-maria",
      services: [{ id: "svc-wedding" }],
      addOns: [{ id: "addon-extra-hour" }],
      serviceQuantities: [{ serviceId: "svc-wedding", quantity: 2 }],
      addOnQuantities: [{ addOnId: "addon-extra-hour", quantity: 1.5, source: "manual" }],
      amounts: { clientTotal: 5562, depositAmount: 1669, discountAmount: 503 },
      discountPercent: 10,
      depositPercent: 30,
      vatRate: 23,
      taxLabel: "IVA",
      eventDate: "2027-03-06",
      paymentMode: "pay_now",
      bookingType: "shoot",
    });
    expect(body).not.toHaveProperty("allowConflict");
    expect(body).not.toHaveProperty("discountAmount");
  });

  it.each([
    ["a typed rate", { vatRateText: "7.125" }, 7.13, "IVA"],
    ["a typed label", { taxLabelText: " GST " }, 23, "GST"],
    ["a rate that does not parse falls back", { vatRateText: "101" }, 23, "IVA"],
    ["a blank rate is 0", { vatRateText: "" }, 0, "IVA"],
  ])("takes the tax from %s", (_, changes, rate, label) => {
    const figures = formFigures(state(changes), context);
    expect([figures.taxRate, figures.taxLabel]).toEqual([rate, label]);
  });

  it("caps a fixed discount and a fixed deposit, and sends the deposit percent as 0", () => {
    const form = state({
      serviceIds: ["svc-portrait"],
      fixedDiscount: "1,000",
      fixedDeposit: "9999",
      vatRateText: "0",
    });
    const figures = formFigures(form, context);
    expect(figures.quote).toMatchObject({ discountAmount: 350, invoiceTotal: 0 });
    const request = createBookingRequest(form, figures, context, false);
    expect(request).toMatchObject({ depositPercent: 0, discountAmount: 350 });
    expect(request.amounts).toEqual({ clientTotal: 0, discountAmount: 350 });
  });

  it("carries an overtime rule by its add-on, or as a quote line counted in the total", () => {
    const timed = state({
      serviceIds: ["svc-portrait"],
      eventTime: "10:00",
      eventEndTime: "12:00",
      vatRateText: "0",
    });
    const byAddOn = formFigures(timed, {
      ...context,
      pricingRules: [
        { type: "overtime", amount: 150, per: "hour", addOnId: "addon-extra-hour", text: "€150/h" },
      ],
    });
    expect(byAddOn.ruleAddOnIds).toEqual(["addon-extra-hour"]);
    expect(byAddOn.addOnQuantities).toEqual([
      {
        addOnId: "addon-extra-hour",
        quantity: 1,
        source: "rule",
        ruleType: "overtime",
        ruleText: "€150/h",
      },
    ]);
    expect(byAddOn.quote.invoiceTotal).toBe(500);

    const asLine = formFigures(timed, {
      ...context,
      pricingRules: [{ type: "overtime", amount: 120, text: "x" }],
    });
    expect(asLine.quoteLines).toHaveLength(1);
    expect(asLine.extraCharges).toBe(120);
    expect(asLine.quote.invoiceTotal).toBe(470);
    const request = createBookingRequest(timed, asLine, context, false);
    expect(request.quoteLines).toEqual([
      expect.objectContaining({
        ruleType: "overtime",
        quantity: 1,
        unitAmount: 120,
        amount: 120,
        ruleText: "x",
      }),
    ]);

    const dismissed = formFigures(
      { ...timed, dismissedKinds: ["overtime"] },
      { ...context, pricingRules: [{ type: "overtime", amount: 120 }] },
    );
    expect(dismissed.quote.invoiceTotal).toBe(350);
  });

  it("sends an end date only when later than the date, and allowConflict once confirmed", () => {
    const later = state({ eventDate: "2027-03-06", eventEndDate: "2027-03-08" });
    const same = state({ eventDate: "2027-03-06", eventEndDate: "2027-03-06" });
    const figures = formFigures(later, context);
    expect(createBookingRequest(later, figures, context, true)).toMatchObject({
      eventEndDate: "2027-03-08",
      allowConflict: true,
    });
    expect(
      createBookingRequest(same, formFigures(same, context), context, false),
    ).not.toHaveProperty("eventEndDate");
  });
});

describe("the create form's checks", () => {
  it.each([
    [{ vatRateText: "abc" }, "Enter a tax rate from 0 to 100"],
    [
      {
        serviceIds: ["svc-portrait"],
        planOn: true,
        planRows: [
          { label: "A", percent: 50, dueOn: "fixed_date" as const },
          { label: "B", percent: 49, dueOn: "fixed_date" as const },
        ],
      },
      "Shares must add up to 100% \u2014 they currently total 99%.",
    ],
    [{ serviceIds: ["svc-portrait"] }, null],
  ])("%j gives %s", (changes, message) => {
    const form = state(changes);
    expect(createFormError(form, formFigures(form, context), context)).toBe(message);
  });

  it("needs a title, a space tier and times for a studio event", () => {
    const event: SaveContext = { ...context, intent: "studio_event", clientName: null };
    const steps: [Partial<CreateFormState>, string | null][] = [
      [{}, "Enter a booking title"],
      [{ title: "Launch" }, "Please select a space tier"],
      [{ title: "Launch", serviceIds: ["svc-portrait"] }, "Set a start time for this event"],
      [
        { title: "Launch", serviceIds: ["svc-portrait"], eventTime: "10:00" },
        "Set when this event ends",
      ],
      [
        {
          title: "Launch",
          serviceIds: ["svc-portrait"],
          eventTime: "10:00",
          eventEndTime: "11:00",
        },
        null,
      ],
    ];
    for (const [changes, message] of steps) {
      const form = state(changes);
      expect(createFormError(form, formFigures(form, event), event)).toBe(message);
    }
  });
});

export type { FormContext };
