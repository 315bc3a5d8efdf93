// Booking records from the service are loosely typed. Whatever they hold, the money figures
// must stay numbers: never NaN, never -0, and a balance never below 0.
import { describe, expect, it } from "vitest";
import {
  bookingDiscount,
  bookingMoneySummary,
  bookingTotal,
  quoteTotals,
  type BookingRecord,
  type QuoteInput,
} from "./money";
import { roundMoney } from "./numbers";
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

/** What a generated booking must come to, known from how it was made rather than read back. */
interface PricedBooking {
  booking: BookingRecord;
  discount: number;
  total: number;
  /** How the total is chosen: "<discount or none> <stored, replaced or recomputed>". */
  route: string;
}

/**
 * A booking as a studio would store it, built from whole-unit prices so every figure it must
 * come to is worked out here as it is made: lines, quantities, a discount by amount or share,
 * tax, and a stored total that is missing, kept, or one from before the discount.
 */
function pricedBooking(random: ReturnType<typeof generator>): PricedBooking {
  const units = (most: number) => Math.floor(random.next() * most);
  const services = Array.from({ length: units(3) }, (_, i) => ({
    _id: `s${i}`,
    name: random.pick(["wedding day", "Portrait", "  engagement shoot "]),
    basePrice: units(4000),
  }));
  // A service counts whole times, at least once.
  const [serviceQuantity, serviceTimes] = random.pick([
    [1, 1],
    [2, 2],
    [2.7, 2],
    [0, 1],
  ] as const);
  const populated = random.next() < 0.7;
  const storedBase = random.pick([undefined, units(4000) + 1]);
  const servicesAmount =
    populated && services.length > 0
      ? services.reduce((t, s, i) => t + s.basePrice * (i === 0 ? serviceTimes : 1), 0)
      : (storedBase ?? 0);

  const addOns = Array.from({ length: units(3) }, (_, i) => ({
    _id: `a${i}`,
    name: random.pick(["album", "Second shooter"]),
    price: units(900),
  }));
  const addOnQuantity = random.pick([1, 3, 0.5]);
  const addOnsAmount = addOns.reduce(
    (t, a, i) => t + roundMoney(a.price * (i === 1 ? addOnQuantity : 1)),
    0,
  );
  const overtime = random.pick([0, units(500) + 1]);
  const locationFee = random.pick([0, 35, 12.5]);
  const gross = servicesAmount + addOnsAmount + overtime + locationFee;

  const discountAmount = units(500) + 1;
  const discountPercent = random.pick([10, 12.5, 33.33]);
  const discountKind = random.pick(["none", "amount", "percent", "both"] as const);
  const discount =
    discountKind === "none"
      ? 0
      : discountKind === "percent"
        ? roundMoney((gross * discountPercent) / 100)
        : discountAmount;
  const vatAmount = random.pick([0, units(800)]);
  const recomputed = Math.max(0, gross - discount + vatAmount);

  // The stored total: none, one the studio set (kept), or the price before the discount, which
  // a discount added later replaces.
  const storedKind = random.pick(["none", "set", "before discount"] as const);
  const setTotal =
    discount > 0 ? Math.max(0, recomputed - units(50)) : units(9000) + random.pick([0, 1]);
  const stored = storedKind === "none" ? 0 : storedKind === "set" ? setTotal : gross + vatAmount;
  const replaced = discount > 0 && stored > recomputed;
  const total = stored > 0 && !replaced ? stored : recomputed;
  const route = `${discount > 0 ? "discount" : "none"} ${
    stored === 0 ? "recomputed" : replaced ? "replaced" : total === stored ? "stored" : "recomputed"
  }`;

  return {
    booking: {
      serviceIds: populated ? services : services.map((s) => s._id),
      addOnIds: addOns,
      serviceQuantities: [{ serviceId: "s0", quantity: serviceQuantity }],
      addOnQuantities: [{ addOnId: "a1", quantity: addOnQuantity }],
      quoteLines: overtime > 0 ? [{ label: "Overtime", amount: overtime, quantity: 2 }] : [],
      basePrice: storedBase,
      locationFee,
      discountAmount: discountKind === "amount" || discountKind === "both" ? discountAmount : 0,
      discountPercent:
        discountKind === "percent" || discountKind === "both" ? discountPercent : undefined,
      vatAmount,
      totalAmount: stored,
    },
    discount,
    total,
    route,
  };
}

describe("a booking's total", () => {
  it("equals the total the booking was made to come to", () => {
    const differences: unknown[] = [];
    const seen = new Set<string>();
    for (let seed = 1; seed <= 6000; seed++) {
      const { booking, discount, total, route } = pricedBooking(generator(seed));
      const found = { discount: bookingDiscount(booking), total: bookingTotal(booking) };
      if (found.discount !== discount || !Object.is(found.total, total)) {
        differences.push({ seed, booking, found, expected: { discount, total } });
      }
      seen.add(route);
    }
    expect(differences.slice(0, 3)).toEqual([]);
    // The bookings reach every way the total is chosen.
    expect([...seen].sort()).toEqual([
      "discount recomputed",
      "discount replaced",
      "discount stored",
      "none recomputed",
      "none stored",
    ]);
  }, 30_000);
});
