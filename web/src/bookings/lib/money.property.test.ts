// Booking records from the service are loosely typed. Whatever they hold, the money figures
// must stay numbers: never NaN, never -0, and a balance never below 0.
import { describe, expect, it } from "vitest";
import { bookingMoneySummary, quoteTotals, type QuoteInput } from "./money";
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
