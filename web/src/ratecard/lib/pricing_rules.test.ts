import { describe, expect, it } from "vitest";
import { describePricingRule, pricingRuleTypeLabel, type RateCardRule } from "./pricing_rules";

const rule = (type: string, fields: Partial<RateCardRule> = {}): RateCardRule => ({
  type,
  text: "",
  ...fields,
});

describe("describePricingRule", () => {
  it.each<[string, RateCardRule, string]>([
    ["extra person without amount", rule("extra_person"), "Extra people charged separately."],
    [
      "extra person per session on a space",
      rule("extra_person", { amount: 25, per: "person_session", appliesTo: ["Studio A"] }),
      "$25 per person above the included headcount on Studio A. Added as an extra.",
    ],
    [
      "extra person per hour",
      rule("extra_person", { amount: 10, per: "person_hour" }),
      "$10 per person per hour above the included headcount. Added as an extra.",
    ],
    [
      "multi-space discount",
      rule("multi_resource_discount", { percent: 15, minResources: 2, appliesTo: ["A", "B"] }),
      "15% off when booking 2+ spaces together on A, B.",
    ],
    ["discount without numbers", rule("multi_resource_discount"), "Discount."],
    [
      "minimum booking",
      rule("minimum_booking", { durationMinutes: 120 }),
      "Bookings must be at least 2hrs.",
    ],
    ["minimum without length", rule("minimum_booking"), "Minimum booking length applies."],
    [
      "overtime",
      rule("overtime", { amount: 80 }),
      "$80 per extra hour past the booked time. Added as an extra.",
    ],
    ["overtime without amount", rule("overtime"), "Overtime charged per hour."],
    [
      "conditional fee",
      rule("conditional_fee", {
        name: "Cleaning",
        amount: 50,
        per: "hour",
        trigger: "confetti is used",
      }),
      "Cleaning: $50 per hour when confetti is used. Added as an extra.",
    ],
    [
      "conditional fee per person",
      rule("conditional_fee", { amount: 5, per: "person" }),
      "Fee: $5 per person. Added as an extra.",
    ],
    ["bare conditional fee", rule("conditional_fee"), "Fee:. Added as an extra."],
    [
      "tax on top",
      rule("tax", { percent: 7.5 }),
      "7.5% Tax is added on top of listed prices. Sets your tax rate if none is set.",
    ],
    [
      "tax included",
      rule("tax", { label: "VAT", inclusive: true }),
      "VAT is already included in listed prices.",
    ],
    [
      "deposit by percent",
      rule("deposit", { percent: 30, refundable: false, creditedToFinal: true }),
      "30% upfront, non-refundable, credited to the final fee.",
    ],
    [
      "deposit by amount",
      rule("deposit", { amount: 200, refundable: true }),
      "$200 upfront, refundable.",
    ],
    ["deposit unknown", rule("deposit"), "A deposit upfront."],
    ["cancellation", rule("cancellation"), "Cancellation terms — saved to your operation policy."],
    ["unknown type", rule("parking"), "Saved as a pricing note."],
  ])("%s", (_, value, sentence) => {
    expect(describePricingRule(value, "USD")).toBe(sentence);
  });

  it("writes amounts in the given currency", () => {
    expect(describePricingRule(rule("overtime", { amount: 80 }), "EUR")).toContain("€80");
  });
});

describe("pricingRuleTypeLabel", () => {
  it.each([
    ["multi_resource_discount", "Multi-set discount"],
    ["cancellation", "Cancellation"],
    ["parking", "Policy"],
    ["toString", "Policy"],
  ])("%s reads %s", (type, label) => {
    expect(pricingRuleTypeLabel(type)).toBe(label);
  });
});
