import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setBookingDetail, type Booking } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { EditBookingDialog } from "./edit_booking_dialog";

const PLAN = [
  { label: "Retainer", percent: 30, dueOn: "fixed_date", dueDate: "2027-04-01" },
  { label: "Final payment", percent: 70, dueOn: "event_date" },
];

const OPEN: Booking = {
  _id: "b-plan",
  title: "Rivera — Wedding",
  bookingType: "shoot",
  eventDate: "2027-05-15",
  serviceIds: ["svc-wedding"],
  totalAmount: 2000,
  depositAmount: 600,
  amountPaid: 0,
  paymentSchedule: PLAN,
  servicePrices: [{ serviceId: "svc-wedding", name: "Wedding day", price: 2000 }],
} as unknown as Booking;

const LOCKED: Booking = { ...OPEN, invoiceSharedAt: "2026-06-01T10:00:00.000Z" } as Booking;

let page: SignedIn;

beforeEach(async () => {
  page = await signInForTest();
  const { service } = page;
  service.on("GET", "/services", () =>
    jsonResponse(200, [
      { _id: "svc-wedding", name: "Wedding day", basePrice: 2000, isActive: true },
    ]),
  );
  service.on("GET", "/add-ons", () => jsonResponse(200, []));
  service.on("GET", "/money/tax-settings", () =>
    jsonResponse(200, { vat_rate: 0, tax_label: "VAT" }),
  );
  service.on("GET", "/me", () => jsonResponse(200, { _id: "u1", name: "Ana", pricingRules: [] }));
  service.on("GET", "/money/payment-settings", () => jsonResponse(200, { configured: true }));
});

afterEach(() => page.restore());

function renderDialog(booking: Booking) {
  page.service.on("GET", `/bookings/${booking._id}`, () => jsonResponse(200, booking));
  page.service.on("PATCH", `/bookings/${booking._id}`, (request) =>
    jsonResponse(200, { ...booking, ...(request.body as object) }),
  );
  render(
    <ToastProvider>
      <EditBookingDialog open booking={booking} onClose={vi.fn()} onSaved={vi.fn()} />
    </ToastProvider>,
  );
  return screen.findByTestId("edit-booking-form");
}

const patches = () => page.service.requests.filter((r) => r.method === "PATCH");

describe("EditBookingDialog payment plan", { timeout: 30_000 }, () => {
  it("shows a locked booking's stored plan read-only and saves the session alone", async () => {
    const user = userEvent.setup();
    await renderDialog(LOCKED);
    const plan = screen.getByRole("region", { name: "Payment plan" });
    const rows = within(plan).getAllByRole("listitem");
    expect(rows).toHaveLength(2);
    // Label, share, amount and due day of each installment; the last one falls on the event day.
    expect(rows[0]).toHaveTextContent(/Retainer.*Due Apr 1, 2027.*30%.*600/);
    expect(rows[1]).toHaveTextContent(/Final payment.*Due May 15, 2027.*70%.*1,400/);
    // Nothing in the plan can be changed.
    expect(within(plan).queryByRole("textbox")).toBeNull();
    expect(within(plan).queryByRole("button")).toBeNull();
    expect(screen.queryByRole("switch", { name: /Split into installments/ })).toBeNull();
    expect(screen.queryByLabelText("Installment 1 name")).toBeNull();

    await user.click(screen.getByRole("button", { name: "Save changes" }));
    await waitFor(() => expect(patches()).toHaveLength(1));
    expect(patches()[0].body).not.toHaveProperty("paymentSchedule");
  });

  it("keeps the plan editable while the price is open", async () => {
    const user = userEvent.setup();
    await renderDialog(OPEN);
    expect(screen.queryByRole("region", { name: "Payment plan" })).toBeNull();
    const name = screen.getByLabelText("Installment 1 name");
    expect(name).toHaveValue("Retainer");
    await user.clear(name);
    await user.type(name, "Booking fee");
    await user.click(screen.getByRole("button", { name: "Save changes" }));
    await waitFor(() => expect(patches()).toHaveLength(1));
    expect(patches()[0].body).toMatchObject({
      paymentSchedule: [{ label: "Booking fee", percent: 30 }, { label: "Final payment" }],
    });
  });

  it("shows no plan for a locked booking that has none", async () => {
    await renderDialog({ ...LOCKED, paymentSchedule: [] } as unknown as Booking);
    expect(screen.getByTestId("edit-booking-locked")).toBeInTheDocument();
    expect(screen.queryByRole("region", { name: "Payment plan" })).toBeNull();
  });
});

describe("EditBookingDialog opened again", { timeout: 30_000 }, () => {
  it("never fills the form from the record of the previous opening", async () => {
    const before = { ...OPEN, title: "Rivera — Wedding" } as Booking;
    const after = { ...OPEN, title: "Rivera — Wedding and brunch" } as Booking;
    page.service.on("GET", "/bookings/b-plan", () => jsonResponse(200, before));
    const props = { booking: before, onClose: vi.fn(), onSaved: vi.fn() };
    const { rerender } = render(
      <ToastProvider>
        <EditBookingDialog open {...props} />
      </ToastProvider>,
    );
    await screen.findByTestId("edit-booking-form");
    expect(screen.getByLabelText(/Booking title/)).toHaveValue("Rivera — Wedding");
    rerender(
      <ToastProvider>
        <EditBookingDialog open={false} {...props} />
      </ToastProvider>,
    );

    // Saved elsewhere meanwhile; the service answers the next opening slowly.
    let release = () => {};
    page.service.on(
      "GET",
      "/bookings/b-plan",
      () => new Promise<Response>((resolve) => (release = () => resolve(jsonResponse(200, after)))),
    );
    setBookingDetail("b-plan", after);
    rerender(
      <ToastProvider>
        <EditBookingDialog open {...props} booking={after} />
      </ToastProvider>,
    );
    await waitFor(() => expect(page.service.count("GET", "/bookings/b-plan")).toBe(2));
    await new Promise((resolve) => setTimeout(resolve, 30));
    expect(screen.queryByDisplayValue("Rivera — Wedding")).toBeNull();
    release();
    await waitFor(() =>
      expect(screen.getByLabelText(/Booking title/)).toHaveValue("Rivera — Wedding and brunch"),
    );
  });
});

describe("EditBookingDialog while saving", { timeout: 30_000 }, () => {
  it("stays open through Escape, so a failed save is seen with the changes kept", async () => {
    const user = userEvent.setup();
    let fail = () => {};
    page.service.on("GET", "/bookings/b-plan", () => jsonResponse(200, OPEN));
    page.service.on(
      "PATCH",
      "/bookings/b-plan",
      () =>
        new Promise<Response>(
          (resolve) => (fail = () => resolve(jsonResponse(500, { error: "Service down" }))),
        ),
    );
    const onClose = vi.fn();
    render(
      <ToastProvider>
        <EditBookingDialog open booking={OPEN} onClose={onClose} onSaved={vi.fn()} />
      </ToastProvider>,
    );
    await screen.findByTestId("edit-booking-form");
    const title = screen.getByLabelText(/Booking title/);
    await user.clear(title);
    await user.type(title, "Rivera — Civil wedding");
    await user.click(screen.getByRole("button", { name: "Save changes" }));
    await waitFor(() => expect(patches()).toHaveLength(1));
    await user.keyboard("{Escape}");
    expect(onClose).not.toHaveBeenCalled();
    fail();
    expect(await screen.findByTestId("edit-booking-error")).toHaveTextContent("Service down");
    expect(screen.getByLabelText(/Booking title/)).toHaveValue("Rivera — Civil wedding");
  });
});
