import { render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { Booking } from "../../../lib";
import { setCurrentCurrency } from "../../../ui";
import { PaymentSummary } from "./payment_summary";

beforeEach(() => setCurrentCurrency("EUR"));
afterEach(() => setCurrentCurrency("NGN"));

const rowsOf = () =>
  [...document.querySelectorAll("[data-testid='payment-summary'] .py-1")].map((row) =>
    row.textContent?.replace(/\s+/g, " ").trim(),
  );

describe("PaymentSummary", () => {
  it("shows the deposit due now, the balance for later and what was paid", () => {
    const booking = {
      _id: "b",
      serviceIds: [{ _id: "s", name: "wedding", basePrice: 100000 }],
      totalAmount: 100000,
      depositPercent: 30,
      amountPaid: 10000,
    } as unknown as Booking;
    render(<PaymentSummary booking={booking} />);
    expect(screen.getByTestId("payment-headline").textContent).toBe("Due now");
    expect(screen.getByTestId("payment-headline-amount").textContent).toBe("€20,000");
    expect(rowsOf()).toEqual(
      expect.arrayContaining([
        "Deposit required€30,000 (30%)",
        "Balance later€70,000",
        "Amount paid€10,000",
      ]),
    );
  });

  it("names an overdue installment with its place in the plan", () => {
    const booking = {
      _id: "b",
      serviceIds: [{ _id: "s", name: "wedding", basePrice: 1000 }],
      totalAmount: 1000,
      amountPaid: 300,
      paymentSchedule: [
        { label: "Deposit", percent: 30, dueOn: "immediately" },
        { label: "Balance", percent: 70, dueOn: "fixed_date", dueDate: "2020-02-03" },
      ],
    } as unknown as Booking;
    render(<PaymentSummary booking={booking} />);
    expect(screen.getByTestId("payment-headline").textContent).toBe(
      "Balance · Installment 2 of 2 · Overdue since Feb 3, 2020",
    );
    expect(screen.getByTestId("payment-headline-amount").className).toContain("text-nobra-red");
    expect(screen.getByText(/^1 of 2 installments paid/)).toBeTruthy();
  });

  it.each([
    [{ totalAmount: 0 }, null],
    [{ totalAmount: 500, amountPaid: 500 }, "Paid in full"],
  ])("%j heads with %j", (money, headline) => {
    const booking = { _id: "b", serviceName: "Portrait", basePrice: money.totalAmount, ...money };
    const { container } = render(<PaymentSummary booking={booking as unknown as Booking} />);
    if (headline === null) expect(container.textContent).toBe("");
    else expect(screen.getByTestId("payment-headline").textContent).toBe(headline);
  });
});
