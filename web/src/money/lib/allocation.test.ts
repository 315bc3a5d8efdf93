// Runs under several time zones (see scripts/test-timezones.sh): transaction times are shown as dates.
import { describe, expect, it } from "vitest";
import { formatAmount } from "../../ui";
import {
  bucketProgressPercent,
  bucketTransactionLabel,
  fractionToPercentText,
  isDuplicateBucketName,
  isRuleValueValid,
  percentToFraction,
  ruleExampleText,
  ruleSummary,
  ruleValueError,
} from "./allocation";

describe("rule percentages", () => {
  it.each([
    [20, 0.2, "20", "20%"],
    [7, 0.07, "7", "7%"],
    [0.4, 0.004, "0.4", "0.4%"],
    [12.5, 0.125, "12.5", "12.5%"],
    [100, 1, "100", "100%"],
    [33.333333, 0.333333, "33.3333", "33.33%"],
  ])("%s%% is sent as %s, edited as %s and summarised %s", (percent, sent, edited, shown) => {
    expect(percentToFraction(percent)).toBe(sent);
    expect(fractionToPercentText(sent)).toBe(edited);
    expect(ruleSummary({ amount_type: "percentage", trigger: "every_payment", value: sent })).toBe(
      `${shown} on every payment`,
    );
  });

  it.each([
    ["percentage", 150, false, "Enter a percentage between 1 and 100."],
    ["percentage", 0, false, null],
    ["percentage", null, false, null],
    ["percentage", 0.5, true, null],
    ["fixed", 150, true, null],
  ] as const)("%s %s is valid: %s", (type, value, valid, error) => {
    expect(isRuleValueValid(type, value)).toBe(valid);
    expect(ruleValueError(type, value)).toBe(error);
  });

  it("writes the example for a payment of 100,000", () => {
    expect(ruleExampleText("Tax", "fixed", "every_payment", 5000)).toBe(
      `Example: a ${formatAmount(100000)} payment sends ${formatAmount(5000)} to “Tax”, on the every payment.`,
    );
    expect(ruleExampleText(null, "percentage", "first_payment", 20)).toBe(
      `Example: a ${formatAmount(100000)} payment sends ${formatAmount(20000)} to “the bucket”, on the first payment.`,
    );
  });
});

describe("buckets", () => {
  it("refuses a name another bucket has, spaces and case aside", () => {
    expect(isDuplicateBucketName("Rent", [" rent "])).toBe(true);
    expect(isDuplicateBucketName("Rent", ["Rental"])).toBe(false);
  });

  it.each([
    [1500, 1000, 100],
    [420, 3000, 14],
    [0, 100, 0],
  ])("a balance of %s towards %s is %s%%", (balance, target, percent) => {
    expect(bucketProgressPercent(balance, target)).toBe(percent);
  });

  const tx = (over: Record<string, unknown>) => ({
    type: "credit",
    amount: 1,
    created_at: "",
    ...over,
  });
  it.each([
    [tx({ client_name: "Maria", booking_label: "Wedding" }), "From Maria · Wedding"],
    [tx({ booking_label: "Wedding" }), "From Wedding"],
    [tx({ rule_name: "Tax reserve" }), "From Tax reserve"],
    [tx({}), "Added"],
    [tx({ type: "withdrawal", note: "Paid VAT" }), "Paid VAT"],
    [tx({ type: "withdrawal" }), "Withdrawn"],
  ])("labels %j as %s", (transaction, label) => {
    expect(bucketTransactionLabel(transaction)).toBe(label);
  });
});
