// Runs under several time zones (see scripts/test-timezones.sh): due dates are local calendar
// days, so a payment due today is not overdue anywhere.
import { describe, expect, it } from "vitest";
import {
  addInstallment,
  amountToPercent,
  bookingPaymentSchedule,
  installmentPosition,
  paymentScheduleRows,
  planFromDepositPercent,
  removeInstallment,
  scheduleRowsFromBooking,
  splitEvenly,
  validateInstallments,
  type PaymentScheduleItem,
} from "./payment_plan";

const item = (label: string, percent: number, extra: Partial<PaymentScheduleItem> = {}) => ({
  label,
  percent,
  dueOn: "fixed_date" as const,
  ...extra,
});
const localKey = (date: Date) =>
  `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}-${String(date.getDate()).padStart(2, "0")}`;

describe("schedule rows", () => {
  it("gives the rounding remainder to the last row and settles rows in order", () => {
    const rows = paymentScheduleRows({
      totalAmount: 99999,
      depositAmount: 0,
      amountPaid: 40000,
      paymentSchedule: [item("Deposit", 30), item("Balance", 70)],
    });
    expect(rows.map((row) => [row.amount, row.cumulative, row.settled, row.outstanding])).toEqual([
      [30000, 30000, true, 0],
      [69999, 99999, false, 59999],
    ]);
  });

  // Shares rounded one by one come to a unit less or more than the total; the last row takes it.
  it.each([
    ["rounded down", 1000, [33.33, 33.33, 33.34], [333, 333, 334]],
    ["rounded up", 5, [50, 50], [3, 2]],
    ["rounded up over three rows", 1001, [45, 45, 10], [450, 450, 101]],
  ])("gives the last row what the shares %s leave", (_, totalAmount, shares, amounts) => {
    const rows = paymentScheduleRows({
      totalAmount,
      depositAmount: 0,
      amountPaid: 0,
      paymentSchedule: shares.map((share, index) => item(`Part ${index + 1}`, share)),
    });
    expect(rows.map((row) => row.amount)).toEqual(amounts);
    expect(rows.at(-1)?.cumulative).toBe(totalAmount);
  });

  it("names blank rows by position and keeps stored ids", () => {
    const rows = paymentScheduleRows({
      totalAmount: 100,
      depositAmount: 0,
      amountPaid: 0,
      paymentSchedule: [
        { _id: "p1", label: " ", percent: 50 },
        { label: "Rest", percent: 50 },
      ],
    });
    expect(rows.map((row) => [row.id, row.label])).toEqual([
      ["p1", "Installment 1"],
      [null, "Rest"],
    ]);
  });

  it.each([
    ["a deposit below the total", 1000, 300, ["Deposit", 300, "Balance", 700]],
    ["no deposit", 1000, 0, ["Full payment", 1000]],
    ["a deposit of the whole total", 1000, 1000, ["Full payment", 1000]],
  ])("without a plan: %s", (_, total, deposit, expected) => {
    const rows = paymentScheduleRows({ totalAmount: total, depositAmount: deposit, amountPaid: 0 });
    expect(rows.flatMap((row) => [row.label, row.amount])).toEqual(expected);
  });

  it("gives no rows for a booking without a price", () => {
    expect(paymentScheduleRows({ totalAmount: 0, depositAmount: 0, amountPaid: 0 })).toEqual([]);
  });

  it("is overdue only once the due day is before today's local day", () => {
    const now = new Date();
    const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1, 12);
    const due = (dueDate: string) =>
      paymentScheduleRows(
        {
          totalAmount: 100,
          depositAmount: 0,
          amountPaid: 0,
          paymentSchedule: [item("All", 100, { dueDate })],
        },
        now,
      )[0].overdue;
    expect(due(localKey(now))).toBe(false);
    expect(due(localKey(yesterday))).toBe(true);
  });

  it("reads due dates by their rule", () => {
    const rows = paymentScheduleRows({
      totalAmount: 300,
      depositAmount: 0,
      amountPaid: 0,
      eventDate: "2030-05-01",
      deliveryDate: "1970-01-01",
      paymentSchedule: [
        item("A", 25, { dueOn: "immediately", dueDate: "2030-01-01" }),
        item("B", 25, { dueOn: "event_date" }),
        item("C", 25, { dueOn: "delivery_date" }),
        item("D", 25, { dueOn: "someday" as never, dueDate: "2031-02-03" }),
      ],
    });
    expect(rows.map((row) => row.dueDate)).toEqual([null, "2030-05-01", null, "2031-02-03"]);
  });

  it("follows the booking's money summary", () => {
    const rows = bookingPaymentSchedule({ basePrice: 1000, depositPercent: 25, amountPaid: 250 });
    expect(rows.map((row) => [row.label, row.amount, row.settled])).toEqual([
      ["Deposit", 250, true],
      ["Balance", 750, false],
    ]);
    expect(installmentPosition(rows)).toEqual({ index: 2, total: 2 });
    expect(installmentPosition(rows.slice(0, 1))).toBeNull();
  });
});

describe("plan editing", () => {
  it.each([
    [[], "Add at least one installment."],
    [
      Array.from({ length: 13 }, () => item("x", 100 / 13)),
      "A plan can have at most 12 installments.",
    ],
    [[item(" ", 100)], "Give every installment a name."],
    [[item("a", 0), item("b", 100)], "Every installment needs a share above 0%."],
    [[item("a", 50), item("b", 49)], "Shares must add up to 100% — they currently total 99%."],
    [[item("a", 33.33), item("b", 33.33), item("c", 33.33)], null],
  ])("validates %o", (items, message) => {
    expect(validateInstallments(items)).toBe(message);
  });

  it("splits evenly with the remainder on the last row", () => {
    expect(splitEvenly([item("a", 1), item("b", 1), item("c", 1)]).map((i) => i.percent)).toEqual([
      33.33, 33.33, 33.34,
    ]);
    const seven = splitEvenly(Array.from({ length: 7 }, () => item("x", 1))).map((i) => i.percent);
    expect(seven).toEqual([14.28, 14.28, 14.28, 14.28, 14.28, 14.28, 14.32]);
  });

  it("adds and removes rows keeping the total", () => {
    expect(addInstallment([item("a", 60), item("b", 40)]).map((i) => [i.label, i.percent])).toEqual(
      [
        ["a", 60],
        ["b", 20],
        ["Installment 3", 20],
      ],
    );
    expect(addInstallment([item("a", 70)]).map((i) => i.percent)).toEqual([70, 30]);
    expect(
      removeInstallment([item("a", 20), item("b", 30), item("c", 50)], 0).map((i) => i.percent),
    ).toEqual([30, 70]);
    const only = [item("a", 100)];
    expect(removeInstallment(only, 0)).toBe(only);
  });

  it.each([
    [
      30,
      "2030-06-01",
      [
        ["Deposit", 30, undefined],
        ["Balance", 70, "2030-06-01"],
      ],
    ],
    [0, "2030-06-01", [["Full payment", 100, "2030-06-01"]]],
    [100, "1970-01-01", [["Full payment", 100, undefined]]],
    [
      33.333,
      null,
      [
        ["Deposit", 33.333, undefined],
        ["Balance", 66.67, undefined],
      ],
    ],
  ])("starts a plan from a %s %% deposit", (percent, due, expected) => {
    expect(
      planFromDepositPercent(percent, due).map((i) => [i.label, i.percent, i.dueDate]),
    ).toEqual(expected);
  });

  it("reduces stored items and converts amounts to shares", () => {
    expect(
      scheduleRowsFromBooking([
        { _id: "x", label: "A", percent: 50, dueOn: "event_date", dueDate: "" },
      ]),
    ).toEqual([{ label: "A", percent: 50, dueOn: "event_date" }]);
    expect(amountToPercent(333, 999)).toBe(33.3333);
    expect(amountToPercent(10, 0)).toBe(0);
  });
});
