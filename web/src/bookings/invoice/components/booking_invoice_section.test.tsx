import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Booking } from "../../../lib";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { ToastProvider } from "../../../ui";
import { BookingInvoiceSection } from "./booking_invoice_section";

const booking: Booking = {
  _id: "b1",
  status: "confirmed",
  bookingCode: "NB-1",
  clientId: { _id: "c1", name: "Maria Santos", email: "maria@santos.test" },
  serviceIds: [{ _id: "s1", name: "wedding day", basePrice: 1000 }],
  totalAmount: 1000,
  paymentSchedule: [
    { label: "Deposit", percent: 30, dueOn: "immediately" },
    { label: "Balance", percent: 70, dueOn: "fixed_date", dueDate: "2030-06-01" },
  ],
} as unknown as Booking;

let page: SignedIn;

beforeEach(async () => {
  page = await signInForTest();
  page.service.on("POST", "/bookings/b1/share-invoice", () =>
    jsonResponse(200, {
      invoice_number: 7,
      booking_url: "http://127.0.0.1:9/site/b/NB-1",
      invoice_shared_at: "2030-01-01T00:00:00Z",
    }),
  );
  page.service.on("GET", "/me", () => jsonResponse(200, { _id: "u1", studioName: "Luz" }));
  page.service.on("GET", "/bookings/b1", () => jsonResponse(200, booking));
});

afterEach(() => page.restore());

function renderSection(record: Booking = booking, onBookingUpdated = vi.fn()) {
  render(
    <ToastProvider>
      <BookingInvoiceSection
        booking={record}
        onBookingUpdated={onBookingUpdated}
        showCancel={false}
        onBookingCancelled={() => {}}
      />
    </ToastProvider>,
  );
  return onBookingUpdated;
}

const shares = () => page.service.requests.filter((r) => r.path === "/bookings/b1/share-invoice");

describe("BookingInvoiceSection", { timeout: 30_000 }, () => {
  it("records the plan's next installment under its own label", async () => {
    const user = userEvent.setup();
    page.service.on("POST", "/bookings/b1/record-payment", () =>
      jsonResponse(200, { ...booking, amountPaid: 300 }),
    );
    const updated = renderSection();
    await user.click(screen.getByRole("button", { name: "Mark Deposit paid" }));
    const dialog = await screen.findByTestId("record-payment-dialog");
    expect(screen.getByRole("heading", { name: "Mark Deposit paid" })).toBeTruthy();
    expect((screen.getByLabelText("Amount") as HTMLInputElement).value).toBe("300");
    await user.click(screen.getByRole("button", { name: "Cash" }));
    await user.click(screen.getByRole("button", { name: "Confirm" }));
    await screen.findByText("Deposit marked paid");
    expect(dialog.isConnected).toBe(false);
    const sent = page.service.requests.find((r) => r.path === "/bookings/b1/record-payment");
    expect(sent?.body).toEqual({ type: "deposit", amount: 300, method: "cash" });
    expect(updated).toHaveBeenCalledWith(expect.objectContaining({ amountPaid: 300 }));
    expect(screen.queryByRole("button", { name: "Mark Deposit paid" })).toBeNull();
    expect(screen.getByRole("button", { name: "Mark invoice paid" })).toBeTruthy();
  });

  it.each([
    ["the balance", "Mark invoice paid", "balance", 100.18, "899.82", 899.82],
    ["an installment", "Mark Deposit paid", "deposit", 32.09, "267.91", 267.91],
  ])(
    "offers %s due to the cent, so recording it clears it",
    async (_, button, type, paid, shown, amount) => {
      const user = userEvent.setup();
      page.service.on("POST", "/bookings/b1/record-payment", () =>
        jsonResponse(200, { ...booking, amountPaid: paid + amount }),
      );
      renderSection({ ...booking, amountPaid: paid } as Booking);
      await user.click(screen.getByRole("button", { name: button }));
      await screen.findByTestId("record-payment-dialog");
      expect((screen.getByLabelText("Amount") as HTMLInputElement).value).toBe(shown);
      await user.click(screen.getByRole("button", { name: "Confirm" }));
      await waitFor(() =>
        expect(
          page.service.requests.find((r) => r.path === "/bookings/b1/record-payment")?.body,
        ).toEqual({ type, amount, method: "bank_transfer" }),
      );
    },
  );

  it("does not share the invoice when the folder panel is cancelled", async () => {
    const user = userEvent.setup();
    page.shell.handle("open_folder_dialog", () => null);
    renderSection();
    await user.click(screen.getByRole("button", { name: "Share" }));
    await user.click(await screen.findByRole("menuitem", { name: "Download invoice" }));
    await waitFor(() =>
      expect(page.shell.calls.some((call) => call.cmd === "open_folder_dialog")).toBe(true),
    );
    await waitFor(() => expect(screen.getByRole("button", { name: "Share" })).toBeTruthy());
    expect(shares()).toHaveLength(0);
    expect(page.shell.calls.some((call) => call.cmd === "write_binary_file")).toBe(false);
  });

  it("e-mails the invoice PDF and says when the client has no address", async () => {
    const user = userEvent.setup();
    page.service.on("POST", "/bookings/b1/email-invoice", () =>
      jsonResponse(200, { recipient_count: 0 }),
    );
    renderSection();
    await user.click(screen.getByRole("button", { name: "Share" }));
    await user.click(await screen.findByRole("menuitem", { name: "Email invoice" }));
    await screen.findByText(
      "No email address on file \u2014 add one to the client to email this invoice",
      {},
      { timeout: 15_000 },
    );
    const sent = page.service.requests.find((r) => r.path === "/bookings/b1/email-invoice");
    const body = sent?.body as { pdfBase64: string; pdfFileName: string };
    expect(atob(body.pdfBase64).startsWith("%PDF-")).toBe(true);
    expect(body.pdfFileName).toBe("7.pdf");
  });

  it("switches to the receipt once paid in full", async () => {
    const user = userEvent.setup();
    renderSection({ ...booking, amountPaid: 1000 } as Booking);
    expect(screen.queryByRole("button", { name: /Mark/ })).toBeNull();
    await user.click(screen.getByRole("button", { name: "Share" }));
    expect(await screen.findByRole("menuitem", { name: "Download receipt" })).toBeTruthy();
    expect(screen.getByRole("menuitem", { name: "Copy receipt link" })).toBeTruthy();
  });
});
