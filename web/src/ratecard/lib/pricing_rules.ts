// The terms of a rate sheet that are not priced items: their labels and the one sentence that
// describes each.
import { formatDuration } from "../../bookings";
import { formatMoney } from "../../ui";

/** A rule as the service keeps it; everything but the type and text may be missing. */
export interface RateCardRule {
  type: string;
  text: string;
  appliesTo?: string[] | null;
  amount?: number | null;
  per?: string | null;
  percent?: number | null;
  minResources?: number | null;
  durationMinutes?: number | null;
  name?: string | null;
  trigger?: string | null;
  label?: string | null;
  inclusive?: boolean | null;
  refundable?: boolean | null;
  creditedToFinal?: boolean | null;
}

export const PRICING_RULE_TYPE_LABELS: Readonly<Record<string, string>> = {
  extra_person: "Extra person",
  multi_resource_discount: "Multi-set discount",
  minimum_booking: "Minimum booking",
  overtime: "Overtime",
  conditional_fee: "Conditional fee",
  tax: "Tax",
  deposit: "Deposit",
  cancellation: "Cancellation",
};

export function pricingRuleTypeLabel(type: string): string {
  return Object.hasOwn(PRICING_RULE_TYPE_LABELS, type) ? PRICING_RULE_TYPE_LABELS[type] : "Policy";
}

const hasNumber = (value: number | null | undefined): value is number =>
  typeof value === "number" && Number.isFinite(value);

function feePer(per: string | null | undefined): string {
  switch (per) {
    case "person_hour":
      return " per person per hour";
    case "person":
    case "person_session":
      return " per person";
    case "hour":
      return " per hour";
    default:
      return "";
  }
}

export function describePricingRule(rule: RateCardRule, currency: string): string {
  const names = (rule.appliesTo ?? []).filter((name) => typeof name === "string" && name !== "");
  const on = names.length > 0 ? ` on ${names.join(", ")}` : "";
  const money = (amount: number) => formatMoney(amount, currency);
  switch (rule.type) {
    case "extra_person": {
      if (!hasNumber(rule.amount)) return `Extra people charged separately${on}.`;
      const per = rule.per === "person_hour" ? " per person per hour" : " per person";
      return `${money(rule.amount)}${per} above the included headcount${on}. Added as an extra.`;
    }
    case "multi_resource_discount": {
      const discount = hasNumber(rule.percent) ? `${rule.percent}% off` : "Discount";
      const when = hasNumber(rule.minResources)
        ? ` when booking ${rule.minResources}+ spaces together`
        : "";
      return `${discount}${when}${on}.`;
    }
    case "minimum_booking":
      return hasNumber(rule.durationMinutes)
        ? `Bookings must be at least ${formatDuration(rule.durationMinutes)}${on}.`
        : `Minimum booking length applies${on}.`;
    case "overtime":
      return hasNumber(rule.amount)
        ? `${money(rule.amount)} per extra hour past the booked time${on}. Added as an extra.`
        : `Overtime charged per hour${on}.`;
    case "conditional_fee": {
      const name = rule.name || "Fee";
      const amount = hasNumber(rule.amount) ? ` ${money(rule.amount)}` : "";
      const when = rule.trigger ? ` when ${rule.trigger}` : "";
      return `${name}:${amount}${feePer(rule.per)}${when}${on}. Added as an extra.`;
    }
    case "tax": {
      const label = rule.label || "Tax";
      const tax = hasNumber(rule.percent) ? `${rule.percent}% ${label}` : label;
      return rule.inclusive
        ? `${tax} is already included in listed prices.`
        : `${tax} is added on top of listed prices. Sets your tax rate if none is set.`;
    }
    case "deposit": {
      const deposit = hasNumber(rule.amount)
        ? money(rule.amount)
        : hasNumber(rule.percent)
          ? `${rule.percent}%`
          : "A deposit";
      const refund =
        rule.refundable === false
          ? ", non-refundable"
          : rule.refundable === true
            ? ", refundable"
            : "";
      const credit = rule.creditedToFinal ? ", credited to the final fee" : "";
      return `${deposit} upfront${refund}${credit}${on}.`;
    }
    case "cancellation":
      return "Cancellation terms — saved to your operation policy.";
    default:
      return "Saved as a pricing note.";
  }
}
