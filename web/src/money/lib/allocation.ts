// Buckets and the rules that fill them: colours, rule amounts and their texts, activity labels.
import { formatAmount, NO_SWATCH_COLOUR, SWATCHES } from "../../ui";
import type { AllocationTransaction } from "../../lib";

export const BUCKET_COLOURS = SWATCHES;
export const DEFAULT_BUCKET_COLOUR = BUCKET_COLOURS[0].color;
export const NEUTRAL_COLOUR = NO_SWATCH_COLOUR;
export const EXAMPLE_PAYMENT_AMOUNT = 100000;
export const BUCKET_NAME_MAX = 60;

export type AllocationAmountType = "percentage" | "fixed";
export type AllocationTrigger = "every_payment" | "first_payment";

/** A percentage as the service stores it (20 → 0.2), without binary noise. */
export function percentToFraction(percent: number): number {
  return Number((percent / 100).toFixed(6));
}

/** A stored fraction as the percentage typed (0.07 → "7", 0.004 → "0.4"). */
export function fractionToPercentText(fraction: number): string {
  return String(Number((fraction * 100).toFixed(4)));
}

/** The typed percentage text as a number, or null when it is none. */
export function percentInput(text: string): number | null {
  if (text.trim() === "") return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

/** Keeps only digits and points as typed. */
export const cleanPercentText = (text: string) => text.replace(/[^0-9.]/g, "");

export function ruleValueError(type: AllocationAmountType, value: number | null): string | null {
  if (type === "percentage" && value !== null && value > 100) {
    return "Enter a percentage between 1 and 100.";
  }
  return null;
}

export function isRuleValueValid(type: AllocationAmountType, value: number | null): boolean {
  return value !== null && value > 0 && (type === "fixed" || value <= 100);
}

/** The value the service stores: a fraction for a percentage, the amount for a fixed rule. */
export function ruleValueToSend(type: AllocationAmountType, value: number): number {
  return type === "percentage" ? percentToFraction(value) : value;
}

const triggerText = (trigger: string) =>
  trigger === "first_payment" ? "first payment" : "every payment";

export function ruleExampleText(
  bucketName: string | null,
  type: AllocationAmountType,
  trigger: string,
  value: number,
): string {
  const share = type === "percentage" ? (EXAMPLE_PAYMENT_AMOUNT * value) / 100 : value;
  return (
    `Example: a ${formatAmount(EXAMPLE_PAYMENT_AMOUNT)} payment sends ${formatAmount(share)} ` +
    `to “${bucketName || "the bucket"}”, on the ${triggerText(trigger)}.`
  );
}

/** "20% on every payment"; small shares keep their decimals (0.4%, never 0%). */
export function ruleSummary(rule: { amount_type: string; trigger: string; value: number }): string {
  const amount =
    rule.amount_type === "percentage"
      ? `${Number((rule.value * 100).toFixed(2))}%`
      : formatAmount(rule.value);
  return `${amount} on ${triggerText(rule.trigger)}`;
}

export function isDuplicateBucketName(name: string, existing: string[]): boolean {
  const key = name.trim().toLowerCase();
  return key !== "" && existing.some((other) => other.trim().toLowerCase() === key);
}

export function bucketProgressPercent(balance: number, target: number): number {
  return Math.min(100, Math.round((balance / target) * 100));
}

export const isCredit = (tx: AllocationTransaction) => tx.type === "credit";

/** "From Maria · Wedding", "From Tax reserve", "Added", or a withdrawal's note. */
export function bucketTransactionLabel(tx: AllocationTransaction): string {
  if (!isCredit(tx)) return tx.note?.trim() || "Withdrawn";
  const source = [tx.client_name, tx.booking_label].filter((part) => part?.trim()).join(" · ");
  if (source) return `From ${source}`;
  if (tx.rule_name?.trim()) return `From ${tx.rule_name}`;
  return "Added";
}

const shortDate = new Intl.DateTimeFormat("en-GB", {
  day: "numeric",
  month: "short",
  year: "numeric",
});

export function transactionDate(text: string): string {
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? text : shortDate.format(date);
}
