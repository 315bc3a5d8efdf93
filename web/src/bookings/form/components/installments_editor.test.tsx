import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it } from "vitest";
import type { PaymentScheduleItem } from "../../lib";
import { InstallmentsEditor } from "./installments_editor";
import { ReminderPicker } from "./reminder_picker";

const row = (label: string, percent: number): PaymentScheduleItem => ({
  label,
  percent,
  dueOn: "fixed_date",
});

function Plan({ initial, total = 5562 }: { initial: PaymentScheduleItem[]; total?: number }) {
  const [rows, setRows] = useState(initial);
  return (
    <>
      <InstallmentsEditor rows={rows} onChange={setRows} total={total} />
      <output data-testid="shares">{rows.map((r) => r.percent).join("/")}</output>
    </>
  );
}

const shares = () => screen.getByTestId("shares").textContent;

describe("InstallmentsEditor", () => {
  it("adds a third row and splits three rows evenly, the last taking the remainder", async () => {
    const user = userEvent.setup();
    render(<Plan initial={[row("Deposit", 30), row("Balance", 70)]} />);
    await user.click(screen.getByRole("button", { name: "Add installment" }));
    expect(shares()).toBe("30/35/35");
    await user.click(screen.getByRole("button", { name: "Split evenly" }));
    expect(shares()).toBe("33.33/33.33/33.34");
    expect(screen.getByTestId("installments-share-total")).toHaveTextContent("100% of total");
    // Amounts follow the shares; the last row's amount is the row's own share of the total.
    expect(screen.getByText("Installment 3").parentElement).toHaveTextContent("1,854");
  });

  it("reports shares that do not add up, and takes typed amounts as shares", async () => {
    const user = userEvent.setup();
    render(<Plan initial={[row("Deposit", 50), row("Balance", 50)]} total={1000} />);
    const second = screen.getByLabelText("Installment 2 share of the total, in percent");
    await user.clear(second);
    await user.type(second, "49");
    expect(
      screen.getByText("Shares must add up to 100% — they currently total 99%."),
    ).toBeInTheDocument();
    expect(screen.getByTestId("installments-share-total")).toHaveClass("text-nobra-red");

    await user.click(screen.getByRole("button", { name: "Switch installment 2 to an amount" }));
    const amount = screen.getByLabelText("Installment 2 amount");
    await user.clear(amount);
    await user.type(amount, "500");
    expect(shares()).toBe("50/50");
  });

  it("removes a row and gives its share to the new last row", async () => {
    const user = userEvent.setup();
    render(<Plan initial={[row("A", 20), row("B", 30), row("C", 50)]} />);
    const first = screen.getByText("Installment 1").parentElement as HTMLElement;
    await user.click(within(first).getByRole("button", { name: "Remove" }));
    expect(shares()).toBe("30/70");
  });
});

function Reminders() {
  const [value, setValue] = useState<number[]>([]);
  return (
    <>
      <ReminderPicker value={value} onChange={setValue} />
      <output data-testid="reminders">{value.join(",")}</output>
    </>
  );
}

describe("ReminderPicker", () => {
  it.each([
    ["1.5", "hours", "Enter a whole number."],
    ["3", "minutes", "Choose between 5 minutes and 7 days."],
    ["8", "days", "Choose between 5 minutes and 7 days."],
  ])("refuses %s %s", async (amount, unit, message) => {
    const user = userEvent.setup();
    render(<Reminders />);
    await user.click(screen.getByRole("button", { name: "Custom" }));
    await user.click(screen.getByRole("button", { name: unit }));
    await user.type(screen.getByLabelText("Custom reminder amount"), amount);
    await user.click(screen.getByRole("button", { name: "Add" }));
    expect(screen.getByText(message)).toBeInTheDocument();
    expect(screen.getByTestId("reminders")).toHaveTextContent("");
  });

  it("adds a custom reminder in order and labels it", async () => {
    const user = userEvent.setup();
    render(<Reminders />);
    expect(screen.getByText("No reminders for this booking.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "1 hour before" }));
    await user.click(screen.getByRole("button", { name: "Custom" }));
    await user.click(screen.getByRole("button", { name: "days" }));
    await user.type(screen.getByLabelText("Custom reminder amount"), "2{Enter}");
    expect(screen.getByTestId("reminders")).toHaveTextContent("60,2880");
    expect(screen.getByRole("button", { name: "2 days before" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
  });
});
