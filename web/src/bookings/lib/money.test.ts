import { beforeAll, describe, expect, it } from "vitest";
import { setCurrentCurrency } from "../../ui";
import {
  addOnLines,
  applyVat,
  bookingDiscount,
  bookingMoneySummary,
  bookingServiceIds,
  bookingTotal,
  depositRequired,
  invoiceNumberLabel,
  isDepositOutstanding,
  isPricingEditable,
  lineItemQuantityText,
  normalizeTaxDefaults,
  packageLines,
  pricingLockReason,
  areSessionDetailsEditable,
  quoteTotals,
  sumField,
  titleCaseWords,
  type QuoteInput,
} from "./money";
import { roundHalfUp } from "./numbers";
import { bookingStatusLabel } from "./status";

beforeAll(() => setCurrentCurrency("USD"));

const pkg = (id: string, basePrice: number, name = `Package ${id}`) => ({
  _id: id,
  name,
  basePrice,
});
const addOn = (id: string, price: number, name = `Extra ${id}`) => ({ _id: id, name, price });

describe("rounding", () => {
  it.each([
    [(1500 * 2.3) / 100, 0, 35],
    [7500.075, 0, 7500],
    [1.005, 2, 1.01],
    [2.5, 0, 3],
    [-2.5, 0, -3],
    [-0.001, 2, 0],
    [0.1 + 0.2, 2, 0.3],
  ])("roundHalfUp(%s, %s) is %s", (value, decimals, expected) => {
    const rounded = roundHalfUp(value, decimals);
    expect(rounded).toBe(expected);
    expect(Object.is(rounded, -0)).toBe(false);
  });
});

describe("invoice side", () => {
  it("reads a booking without any catalogue as one Service line of its total", () => {
    const summary = bookingMoneySummary({ totalAmount: 50000 });
    expect(summary.packages).toEqual([{ name: "Service", price: 50000 }]);
    expect(summary.hasBreakdown).toBe(true);
    expect(summary.extraLineItems).toEqual([]);
  });

  it("title-cases legacy service names", () => {
    expect(packageLines({ serviceName: "wedding  DAY", basePrice: 100 })[0].name).toBe(
      "Wedding Day",
    );
    expect(titleCaseWords("  a  bC ")).toBe("A Bc");
  });

  it("counts services in whole units and add-ons with their fractions", () => {
    const booking = {
      serviceIds: [pkg("s1", 1000)],
      serviceQuantities: [{ serviceId: "s1", quantity: 2.7 }],
      addOnIds: [addOn("a1", 100)],
      addOnQuantities: [{ addOnId: "a1", quantity: 1.5 }],
    };
    expect(packageLines(booking)).toEqual([
      { name: "Package S1", price: 2000, quantity: 2, unitAmount: 1000 },
    ]);
    const [line] = addOnLines(booking);
    expect(line).toEqual({
      name: "Extra A1",
      price: 150,
      quantity: 1.5,
      unitAmount: 100,
      badge: "Add-on",
    });
    expect(lineItemQuantityText(line)).toBe("1.5 × $100");
    expect(lineItemQuantityText({ name: "x", price: 1 })).toBeNull();
  });

  it.each([
    [
      "amount wins over percent",
      { discountAmount: 5000, discountPercent: 10, basePrice: 100000 },
      5000,
    ],
    ["percent of the stored base", { discountPercent: 10, basePrice: 100000 }, 10000],
    ["a stored base of 0 counts 0", { discountPercent: 10, basePrice: 0 }, 0],
    [
      "quantities count in the base",
      {
        serviceIds: [pkg("s1", 1000)],
        serviceQuantities: [{ serviceId: "s1", quantity: 2 }],
        discountPercent: 10,
      },
      200,
    ],
    [
      "quote lines count in the base",
      {
        serviceIds: [pkg("s1", 1000)],
        quoteLines: [{ label: "Extra time", amount: 500 }],
        discountPercent: 10,
      },
      150,
    ],
  ])("discount: %s", (_, booking, expected) => {
    expect(bookingDiscount(booking)).toBe(expected);
  });

  it.each([
    [
      "a stored total that ignores the discount is replaced",
      {
        totalAmount: 110000,
        serviceIds: [pkg("s1", 100000)],
        discountPercent: 10,
      },
      90000,
    ],
    [
      "a discounted package of 1000 × 2 stored as 1800 stays 1800",
      {
        totalAmount: 1800,
        serviceIds: [pkg("s1", 1000)],
        serviceQuantities: [{ serviceId: "s1", quantity: 2 }],
        discountPercent: 10,
      },
      1800,
    ],
    ["without a discount the stored total stands", { totalAmount: 700, basePrice: 900 }, 700],
    [
      "without a stored total the lines are summed",
      {
        basePrice: 900,
        locationFee: 100,
        vatAmount: 50,
      },
      1050,
    ],
    [
      "a stored base of 0 falls back to the services",
      {
        basePrice: 0,
        serviceIds: [pkg("s1", 400)],
      },
      400,
    ],
  ])("total: %s", (_, booking, expected) => {
    expect(bookingTotal(booking)).toBe(expected);
  });

  it.each([
    [{ depositPercent: 30 }, 100000, 30000],
    [{ depositPercent: 30, depositAmount: 20000 }, 100000, 20000],
    [{ depositPercent: 30, depositAmount: 40000 }, 100000, 30000],
    [{ depositAmount: 150000 }, 100000, 100000],
    [{ depositPercent: 30 }, 0, 0],
    [{ depositPercent: 150, depositAmount: 10 }, 100, 10],
  ])("deposit of %o on %s is %s", (booking, total, expected) => {
    expect(depositRequired(booking, total)).toBe(expected);
  });

  it.each([
    ["a deposit of 100 % unpaid", { depositPercent: 100 }, 0, "Awaiting deposit"],
    ["a deposit of 100 % paid", { depositPercent: 100 }, 1000, "Confirmed"],
    ["a deposit of the whole total unpaid", { depositAmount: 1000 }, 999, "Awaiting deposit"],
    ["a deposit paid to the unit", { depositPercent: 30 }, 300, "Confirmed"],
    ["a deposit paid but one unit", { depositPercent: 30 }, 299, "Awaiting deposit"],
  ])("labels an active booking with %s", (_, deposit, amountPaid, label) => {
    const summary = bookingMoneySummary({ basePrice: 1000, amountPaid, ...deposit });
    expect(bookingStatusLabel("active", isDepositOutstanding(summary))).toBe(label);
  });

  it("gives a deposit percent of 100 for a deposit above the total", () => {
    const summary = bookingMoneySummary({ basePrice: 100000, depositAmount: 150000 });
    expect(summary.depositRequired).toBe(100000);
    expect(summary.depositPercent).toBe(100);
  });

  it.each([
    [
      "a stored total above the lines",
      { basePrice: 10000, totalAmount: 12000 },
      [{ name: "Location & fees", price: 2000 }],
    ],
    [
      "a stored total below the lines",
      { serviceIds: [pkg("s1", 10000)], totalAmount: 8000 },
      [{ name: "Location & fees", price: -2000 }],
    ],
    [
      "a remainder of cents",
      { basePrice: 100, totalAmount: 100.45 },
      [{ name: "Location & fees", price: 0.45 }],
    ],
    [
      "a location fee hides the remainder",
      { basePrice: 10000, locationFee: 5000, totalAmount: 99999 },
      [{ name: "Location fee", price: 5000 }],
    ],
    [
      "binary leftovers of a fractional tax",
      { basePrice: 100, vatAmount: 0.3, totalAmount: 100.3 },
      [],
    ],
  ])("extra lines: %s", (_, booking, expected) => {
    expect(bookingMoneySummary(booking).extraLineItems).toEqual(expected);
  });

  it("shows quote lines and no stray remainder for a booking made from a quote", () => {
    const booking = {
      serviceIds: [pkg("s1", 1000)],
      quoteLines: [
        { label: "Extra time, 2hrs", amount: 300, quantity: 2, unitAmount: 150 },
        { label: "", amount: 5 },
      ],
      discountPercent: 10,
      vatAmount: 117,
      totalAmount: 1287,
    };
    const summary = bookingMoneySummary(booking);
    expect(summary.discountAmount).toBe(130);
    expect(summary.total).toBe(1287);
    expect(summary.extraLineItems).toEqual([
      { name: "Extra time, 2hrs", price: 300, quantity: 2, unitAmount: 150 },
    ]);
  });

  it("derives the tax rate from the tax and the net", () => {
    expect(bookingMoneySummary({ basePrice: 100000, vatAmount: 7500 }).vatRate).toBe(8);
    expect(bookingMoneySummary({ basePrice: 100000, vatAmount: 7500, vatRate: 7.5 }).vatRate).toBe(
      7.5,
    );
    expect(bookingMoneySummary({ basePrice: 100000 }).vatRate).toBeNull();
  });

  it("never lets the balance go below 0", () => {
    expect(bookingMoneySummary({ totalAmount: 100, amountPaid: 250 }).balanceDue).toBe(0);
  });

  it("reads sums, ids and legacy service names loosely", () => {
    expect(sumField([{ price: 2 }, "x", { price: "3" }, null, { price: 4 }], "price")).toBe(6);
    expect(sumField("nope", "price")).toBe(0);
    const catalogue = [pkg("a", 1, " Wedding "), pkg("b", 1, "Portrait"), pkg("c", 1, "Other")];
    expect(bookingServiceIds({ serviceName: "wedding, PORTRAIT" }, catalogue)).toEqual(["a", "b"]);
    expect(bookingServiceIds({ serviceIds: ["x", { _id: "y" }, "", {}] }, catalogue)).toEqual([
      "x",
      "y",
    ]);
    expect(bookingServiceIds({ serviceName: "wedding" }, [])).toEqual([]);
  });
});

describe("pricing lock", () => {
  it.each([
    ["an open booking", { basePrice: 100 }, null, true],
    [
      "a shared invoice",
      { basePrice: 100, invoiceSharedAt: "2026-01-01" },
      "The client already has this invoice, so its pricing is locked.",
      true,
    ],
    [
      "a cancelled booking with a shared invoice",
      { status: "cancelled", invoiceSharedAt: "x" },
      "This booking is cancelled.",
      false,
    ],
    [
      "a part payment",
      { basePrice: 100, amountPaid: 10 },
      "Pricing locks once a payment is confirmed.",
      true,
    ],
    [
      "paid in full",
      { basePrice: 100, amountPaid: 100 },
      "Pricing locks once a payment is confirmed.",
      false,
    ],
  ])("%s", (_, booking, reason, sessionEditable) => {
    expect(pricingLockReason(booking)).toBe(reason);
    expect(isPricingEditable(booking)).toBe(reason === null);
    expect(areSessionDetailsEditable(booking)).toBe(sessionEditable);
  });

  it.each([
    [null, null],
    [7, "INV-0007"],
    [123456, "INV-123456"],
  ])("invoice number %s reads %s", (number, label) => {
    expect(invoiceNumberLabel(number)).toBe(label);
  });
});

describe("form side", () => {
  const base: QuoteInput = {
    services: [pkg("s1", 1000), pkg("s2", 500)],
    addOns: [addOn("a1", 100)],
    serviceIds: ["s1"],
    addOnIds: [],
    serviceQuantities: [],
    addOnQuantities: [],
    locationFee: 0,
    discountPercent: 0,
    fixedDiscountAmount: "",
    depositPercent: 0,
    tax: null,
  };

  it.each([
    [
      "service quantities are whole",
      { serviceQuantities: [{ serviceId: "s1", quantity: 2.7 }] },
      { subtotal: 2000 },
    ],
    [
      "add-on quantities keep fractions",
      { addOnIds: ["a1"], addOnQuantities: [{ addOnId: "a1", quantity: 1.5 }] },
      { subtotal: 1150 },
    ],
    [
      "a fixed discount is capped at the subtotal",
      { fixedDiscountAmount: "5,000" },
      { discountAmount: 1000, invoiceTotal: 0 },
    ],
    [
      "a percent discount is rounded",
      { discountPercent: 12.5, serviceIds: ["s1", "s2"] },
      { discountAmount: 188 },
    ],
    [
      "tax is charged on fee and extras",
      { locationFee: 200, extraCharges: 300, tax: { vat_rate: 10, tax_label: " GST " } },
      { subtotal: 1500, vatAmount: 150, invoiceTotal: 1650, taxLabel: "GST" },
    ],
    [
      "tax rounds as decimal",
      { services: [pkg("s1", 1500)], tax: { vat_rate: 2.3 } },
      { vatAmount: 35 },
    ],
    [
      "a fixed deposit is capped at the total",
      { fixedDepositAmount: "99999" },
      { depositAmount: 1000 },
    ],
    ["a percent deposit is rounded", { depositPercent: 33.33 }, { depositAmount: 333 }],
  ])("%s", (_, change, expected) => {
    expect(quoteTotals({ ...base, ...change } as QuoteInput)).toMatchObject(expected);
  });

  it("rounds tax of 7.5 % on 100001 to 7500", () => {
    expect(applyVat(100001, 0, 7.5)).toEqual({
      subtotalAfterDiscount: 100001,
      vatAmount: 7500,
      totalAmount: 107501,
    });
    expect(applyVat(100, 200, 10)).toEqual({
      subtotalAfterDiscount: 0,
      vatAmount: 0,
      totalAmount: 0,
    });
  });

  it.each([
    [null, { vat_rate: 0, tax_label: "VAT" }],
    [
      { vat_rate: -4, tax_label: "  " },
      { vat_rate: 0, tax_label: "VAT" },
    ],
    [{ tax_label: "GST" }, { vat_rate: 0, tax_label: "GST" }],
  ])("tax defaults of %o", (tax, expected) => {
    expect(normalizeTaxDefaults(tax)).toEqual(expected);
  });
});
