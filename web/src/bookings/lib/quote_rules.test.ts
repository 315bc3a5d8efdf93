import { beforeAll, describe, expect, it } from "vitest";
import { setCurrentCurrency } from "../../ui";
import {
  conflictSummaryTitle,
  dayScheduleBlocks,
  findPricingRule,
  formatHours,
  pricedQuoteLines,
  pricingRuleQuoteLines,
  readQuoteRate,
  writeQuoteRate,
  type QuoteBasisInput,
} from "./quote_rules";
import { hoursBetween } from "./times";

beforeAll(() => setCurrentCurrency("USD"));

const sixHours = { _id: "p6", durationMinutes: 360, includedHeadcount: 10 };
const basis = (change: Partial<QuoteBasisInput>): QuoteBasisInput => ({
  services: [sixHours, { _id: "day", isAllDay: true }],
  serviceIds: ["p6"],
  pricingRules: [],
  bookedHours: hoursBetween("10:00", "17:30"),
  headcount: null,
  rounding: "up",
  serviceQuantities: {},
  ...change,
});

describe("quote lines from pricing rules", () => {
  it.each([
    ["up", 2, "Extra time, 2hrs beyond the 6hrs included"],
    ["exact", 1.5, "Extra time, 1hr 30mins beyond the 6hrs included"],
  ] as const)("overtime rounded %s", (rounding, quantity, label) => {
    expect(pricingRuleQuoteLines(basis({ rounding }))).toEqual([
      { ruleType: "overtime", quantity, label, unitNoun: "per hour" },
    ]);
  });

  it("gives no overtime for an all-day package or without services", () => {
    expect(pricingRuleQuoteLines(basis({ serviceIds: ["p6", "day"] }))).toEqual([]);
    expect(pricingRuleQuoteLines(basis({ serviceIds: [] }))).toEqual([]);
  });

  it("prices extra people per person and hour", () => {
    const lines = pricingRuleQuoteLines(
      basis({
        bookedHours: 3,
        headcount: 12,
        pricingRules: [
          { type: "extra_person", amount: 20, per: "person_hour", text: "$20/guest/hr" },
        ],
      }),
    );
    expect(lines).toEqual([
      {
        ruleType: "extra_person",
        quantity: 6,
        label: "Extra 2 people over the 10 included, for 3hrs",
        unitNoun: "per guest per hour",
      },
    ]);
  });

  it("counts extra people beyond the larger headcount of two packages", () => {
    const small = { _id: "p2", durationMinutes: 120, includedHeadcount: 4 };
    const lines = pricingRuleQuoteLines(
      basis({
        services: [sixHours, small],
        serviceIds: ["p6", "p2"],
        bookedHours: 8,
        headcount: 12,
        pricingRules: [{ type: "extra_person", amount: 20, per: "person" }],
      }),
    );
    expect(lines).toEqual([
      {
        ruleType: "extra_person",
        quantity: 2,
        label: "Extra 2 people over the 10 included",
        unitNoun: "per guest",
      },
    ]);
  });

  it("prices from the rule, else from the remembered studio rate, else leaves the line unpriced", () => {
    const perPerson = { type: "overtime", amount: 99, per: "person" as const };
    expect(findPricingRule([perPerson], "overtime")).toBeNull();
    expect(pricedQuoteLines(basis({ pricingRules: [perPerson] }), {})).toEqual([]);
    expect(pricedQuoteLines(basis({}), { overtime: 150 })).toEqual([
      {
        ruleType: "overtime",
        quantity: 2,
        unitAmount: 150,
        amount: 300,
        label: "Extra time, 2hrs beyond the 6hrs included",
        detail: "2 × $150",
        studioPriced: true,
      },
    ]);
    const rule = {
      type: "overtime",
      amount: 120,
      per: "hour" as const,
      text: "$120 an hour",
      addOnId: "a9",
    };
    expect(
      pricedQuoteLines(basis({ pricingRules: [rule], rounding: "exact" }), { overtime: 150 })[0],
    ).toMatchObject({
      unitAmount: 120,
      amount: 180,
      addOnId: "a9",
      ruleText: "$120 an hour",
    });
  });

  it.each([
    [0.25, "15mins"],
    [1, "1hr"],
    [2.5, "2hrs 30mins"],
  ])("formatHours(%s)", (hours, text) => expect(formatHours(hours)).toBe(text));
});

describe("remembered rates", () => {
  it("keeps positive rates and forgets the rest", () => {
    writeQuoteRate("overtime", 75);
    expect(localStorage.getItem("nobra_quote_rate_overtime")).toBe("75");
    expect(readQuoteRate("overtime")).toBe(75);
    writeQuoteRate("overtime", 0);
    expect(localStorage.getItem("nobra_quote_rate_overtime")).toBeNull();
    localStorage.setItem("nobra_quote_rate_extra_person", "abc");
    expect(readQuoteRate("extra_person")).toBeNull();
  });
});

describe("calendar conflicts", () => {
  it.each([
    [
      [{ eventTitle: "Shoot", eventTime: "10:00" }, { eventTitle: "Wedding", isAllDay: true }, {}],
      false,
      "⚠️ This time conflicts with Shoot at 10:00 & Wedding all day & 1 more on this calendar.",
    ],
    [[{ eventTitle: "  " }], true, "⚠️ This time conflicts with Booking on this calendar."],
    [[], true, "⚠️ This date is unavailable."],
    [[], false, null],
  ])("summarises %o", (conflicts, blocked, text) => {
    expect(conflictSummaryTitle(conflicts, blocked)).toBe(text);
  });

  it("blocks the day's ranges of the chosen calendar", () => {
    const month = {
      days: {
        "2026-05-10": [
          { calendarId: "c1", eventTitle: "Late", eventTime: "22:00", eventHours: 4 },
          { eventTitle: "Default", eventTime: "09:00", eventEndTime: "10:30" },
          { calendarId: "c1", eventTitle: "Party", isAllDay: true },
          { calendarId: "c1", eventTitle: "No time" },
          { calendarId: "c2", eventTime: "08:00" },
        ],
      },
    };
    expect(dayScheduleBlocks(month, "c1", "2026-05-10", "c1")).toEqual([
      { start: "00:00", end: "23:59", title: "Party (all day)" },
      { start: "09:00", end: "10:30", title: "Default" },
      { start: "22:00", end: "23:59", title: "Late" },
    ]);
    expect(dayScheduleBlocks(null, "c1", "2026-05-10")).toEqual([]);
  });
});
