// Booking records from the service are loosely typed. Whatever they hold, the money figures
// must stay numbers: never NaN, never -0, and a balance never below 0.
import { describe, expect, it } from "vitest";
import {
  addOnLines,
  bookingDiscount,
  bookingMoneySummary,
  bookingTotal,
  packageLines,
  quoteLineItems,
  quoteTotals,
  type BookingRecord,
  type LineItem,
  type QuoteInput,
} from "./money";
import { atLeastZero, finiteOrNull, isObject, numberOr, textOrNull } from "./numbers";
import { bookingPaymentSchedule } from "./payment_plan";

/** A small seeded generator, so a failure names a case that can be run again. */
function generator(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = <T>(values: readonly T[]): T => values[Math.floor(next() * values.length)];
  return { next, pick };
}

const ODD_VALUES = [
  undefined,
  null,
  Number.NaN,
  Infinity,
  -Infinity,
  -0,
  0,
  -1,
  -2500.5,
  0.1,
  0.2,
  33.33,
  1.005,
  100,
  7.5,
  99999,
  "",
  "12",
  "abc",
  true,
  {},
  [],
];

function oddNumber(random: ReturnType<typeof generator>): unknown {
  return random.next() < 0.6
    ? random.pick(ODD_VALUES)
    : Math.round((random.next() - 0.2) * 1e6) / 100;
}

function oddBooking(random: ReturnType<typeof generator>): Record<string, unknown> {
  const line = () => ({
    _id: random.pick(["s1", "s2", 3, null]),
    name: random.pick(["Pkg", "", null, " x "]),
    basePrice: oddNumber(random),
    price: oddNumber(random),
  });
  const list = () => random.pick([undefined, null, "s1", [], [line(), "s2", null, line()]]);
  const booking: Record<string, unknown> = {
    serviceIds: list(),
    addOnIds: list(),
    addOns: list(),
    serviceQuantities: random.pick([
      undefined,
      [{ serviceId: "s1", quantity: oddNumber(random) }],
      "x",
    ]),
    addOnQuantities: random.pick([undefined, [{ addOnId: "s1", quantity: oddNumber(random) }], {}]),
    quoteLines: random.pick([
      undefined,
      [{ label: "Q", amount: oddNumber(random), quantity: oddNumber(random) }],
      [null],
    ]),
    paymentSchedule: random.pick([
      undefined,
      [],
      [{ label: "A", percent: oddNumber(random) }, { percent: oddNumber(random) }],
      "x",
    ]),
  };
  for (const field of [
    "basePrice",
    "locationFee",
    "discountAmount",
    "discountPercent",
    "vatAmount",
    "vatRate",
    "totalAmount",
    "depositPercent",
    "depositAmount",
    "amountPaid",
  ]) {
    booking[field] = oddNumber(random);
  }
  return booking;
}

function numbersIn(
  value: unknown,
  path: string,
  found: [string, number][] = [],
): [string, number][] {
  if (typeof value === "number") found.push([path, value]);
  else if (Array.isArray(value))
    value.forEach((item, i) => numbersIn(item, `${path}[${i}]`, found));
  else if (value && typeof value === "object") {
    for (const [key, item] of Object.entries(value)) numbersIn(item, `${path}.${key}`, found);
  }
  return found;
}

const unsound = (numbers: [string, number][]) =>
  numbers.filter(([, n]) => Number.isNaN(n) || Object.is(n, -0) || !Number.isFinite(n));

describe("money figures of any record", () => {
  it("stay finite, never -0, with a balance never below 0", () => {
    const faults: unknown[] = [];
    for (let seed = 1; seed <= 500; seed++) {
      const random = generator(seed);
      const booking = oddBooking(random);
      const summary = bookingMoneySummary(booking);
      const rows = bookingPaymentSchedule(booking, new Date(2026, 0, 15));
      faults.push(...unsound(numbersIn({ summary, rows }, `seed ${seed}`)));
      const negative = [summary.balanceDue, summary.total, ...rows.map((row) => row.outstanding)];
      if (negative.some((n) => n < 0)) faults.push([`seed ${seed}`, negative]);
    }
    expect(faults).toEqual([]);
  }, 30_000);

  it("give a form quote of numbers for any typed figures", () => {
    const faults: unknown[] = [];
    for (let seed = 1; seed <= 500; seed++) {
      const random = generator(seed);
      const quote = quoteTotals({
        services: [{ _id: "s1", basePrice: oddNumber(random) as number }],
        addOns: [{ _id: "a1", price: oddNumber(random) as number }],
        serviceIds: ["s1"],
        addOnIds: ["a1"],
        serviceQuantities: [{ serviceId: "s1", quantity: oddNumber(random) as number }],
        addOnQuantities: [{ addOnId: "a1", quantity: oddNumber(random) as number }],
        extraCharges: oddNumber(random) as number,
        locationFee: oddNumber(random) as number,
        discountPercent: oddNumber(random) as number,
        fixedDiscountAmount: String(random.pick(["", "12.5", "abc", "-3", "1,000"])),
        depositPercent: oddNumber(random) as number,
        tax: { vat_rate: oddNumber(random) as number },
      } as QuoteInput);
      faults.push(...unsound(numbersIn(quote, `seed ${seed}`)));
    }
    expect(faults).toEqual([]);
  }, 30_000);
});

/**
 * A booking's total the long way: from the invoice lines the detail pane shows, each named and
 * priced, before the discount and the stored total are weighed.
 */
function totalFromInvoiceLines(booking: BookingRecord): number {
  const priceOf = (lines: LineItem[]) => lines.reduce((total, line) => total + line.price, 0);
  const populated =
    Array.isArray(booking.serviceIds) &&
    booking.serviceIds.some((entry) => isObject(entry) && textOrNull(entry.name) !== null);
  const storedBase = finiteOrNull(booking.basePrice);
  const services = populated
    ? priceOf(packageLines(booking))
    : storedBase !== null && storedBase > 0
      ? storedBase
      : (Array.isArray(booking.serviceIds) ? booking.serviceIds : []).reduce<number>(
          (total, entry) => total + (isObject(entry) ? numberOr(entry.basePrice) : 0),
          0,
        );
  const gross =
    services +
    priceOf(addOnLines(booking)) +
    priceOf(quoteLineItems(booking)) +
    numberOr(booking.locationFee);
  const stored = atLeastZero(numberOr(booking.totalAmount));
  const discount = bookingDiscount(booking);
  const recomputed = atLeastZero(gross - discount + numberOr(booking.vatAmount));
  if (discount <= 0) return stored > 0 ? stored : recomputed;
  if (stored > recomputed && stored >= gross - discount - 1) return recomputed;
  return stored > 0 ? stored : recomputed;
}

/** A booking as a studio would store it: populated lines, quantities, discounts, tax. */
function plausibleBooking(random: ReturnType<typeof generator>): BookingRecord {
  const amount = () => Math.round(random.next() * 400_000) / 100;
  const services = Array.from({ length: Math.floor(random.next() * 3) }, (_, i) => ({
    _id: `s${i}`,
    name: random.pick(["wedding day", "Portrait", "  engagement shoot "]),
    basePrice: amount(),
  }));
  const addOns = Array.from({ length: Math.floor(random.next() * 3) }, (_, i) => ({
    _id: `a${i}`,
    name: random.pick(["album", "Second shooter"]),
    price: amount(),
  }));
  const gross =
    services.reduce((t, s) => t + s.basePrice, 0) + addOns.reduce((t, a) => t + a.price, 0);
  return {
    serviceIds: random.pick([services, services.map((s) => s._id)]),
    addOnIds: addOns,
    serviceQuantities: [{ serviceId: "s0", quantity: random.pick([1, 2, 2.7, 0]) }],
    addOnQuantities: [{ addOnId: "a1", quantity: random.pick([1, 3, 0.5]) }],
    quoteLines: random.pick([[], [{ label: "Overtime", amount: amount(), quantity: 2 }]]),
    basePrice: random.pick([undefined, 0, amount()]),
    locationFee: random.pick([0, 0, 35, 12.5]),
    discountAmount: random.pick([undefined, 0, amount() / 10]),
    discountPercent: random.pick([undefined, 0, 10, 12.5, 33.33]),
    vatAmount: random.pick([0, Math.round(gross * 20) / 100]),
    totalAmount: random.pick([0, gross, Math.round(gross * 1.2 * 100) / 100, amount()]),
  };
}

describe("a booking's total", () => {
  it("equals the total worked out from its invoice lines", () => {
    const differences: unknown[] = [];
    const seen = new Set<string>();
    for (let seed = 1; seed <= 3000; seed++) {
      const random = generator(seed);
      for (const booking of [oddBooking(random), plausibleBooking(random)]) {
        const expected = totalFromInvoiceLines(booking);
        const total = bookingTotal(booking);
        if (!Object.is(total, expected)) differences.push({ seed, booking, total, expected });
        const stored = numberOr(booking.totalAmount);
        const route = stored > 0 && total === stored ? "stored" : "recomputed";
        seen.add(`${bookingDiscount(booking) > 0 ? "discount" : "none"} ${route}`);
      }
    }
    expect(differences).toEqual([]);
    // The table reaches every way the total is chosen: stored or recomputed, with and without a
    // discount.
    expect([...seen].sort()).toEqual([
      "discount recomputed",
      "discount stored",
      "none recomputed",
      "none stored",
    ]);
  }, 30_000);
});
