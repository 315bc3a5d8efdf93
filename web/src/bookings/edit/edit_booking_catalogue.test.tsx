import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { clearQueryCache, type Booking } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { DownloadsProvider, ToastProvider } from "../../ui";
import { EditBookingDialog } from "./edit_booking_dialog";

const OWN: Booking = {
  _id: "b-own",
  userId: "u-ana",
  title: "Lena — Portraits",
  bookingType: "shoot",
  bookingCode: "NL-1",
  eventDate: "2027-05-15",
  eventTime: "10:00",
  eventHours: 2.25,
  serviceIds: ["svc-portrait"],
  addOnIds: [],
  totalAmount: 350,
  amountPaid: 0,
} as unknown as Booking;

// Cleo's studio, which Ana works for.
const OTHER: Booking = {
  ...OWN,
  _id: "b-other",
  userId: "u-cleo",
  title: "Rui — Elopement",
  serviceIds: ["svc-elopement"],
  totalAmount: 1200,
} as unknown as Booking;

const OVERTIME = {
  ruleType: "overtime",
  addOnId: "a-hour",
  label: "Extra hour × 1",
  amount: 150,
  quantity: 1,
  unitAmount: 150,
  ruleText: "Coverage runs 1 h past the package's 1.5 h",
};

let page: SignedIn;
let ownServices: Record<string, unknown>[];

beforeEach(async () => {
  clearQueryCache();
  page = await signInForTest();
  const { service } = page;
  ownServices = [{ _id: "svc-portrait", name: "Portrait session", basePrice: 350 }];
  service.on("GET", "/services", () => jsonResponse(200, ownServices));
  service.on("GET", "/add-ons", () =>
    jsonResponse(200, [{ _id: "a-hour", name: "Extra hour", price: 150 }]),
  );
  service.on("GET", "/money/tax-settings", () =>
    jsonResponse(200, { vat_rate: 23, tax_label: "VAT", overtime_rounding: "up" }),
  );
  service.on("GET", "/me", () => jsonResponse(200, { _id: "u-ana", name: "Ana" }));
  service.on("GET", "/money/payment-settings", () => jsonResponse(200, { configured: true }));
  service.on("GET", "/team-members/memberships", () =>
    jsonResponse(200, [{ id: "m-marsh", owner_user_id: "u-cleo", studio_name: "Marsh" }]),
  );
  service.on("GET", "/team-members/memberships/m-marsh/event-setup", () =>
    jsonResponse(200, {
      services: [{ _id: "svc-elopement", name: "Elopement", basePrice: 1200 }],
      add_ons: [{ _id: "a-prints", name: "Fine art prints", price: 120 }],
      vat_rate: 10,
      tax_label: "IVA",
      overtime_rounding: "exact",
      calendars: [],
      members: [],
      owner: { user_id: "u-cleo", name: "Cleo" },
    }),
  );
  for (const id of ["b-own", "b-other"])
    service.on("GET", `/bookings/${id}/quote-suggestions`, () =>
      jsonResponse(200, { suggestions: [] }),
    );
});

afterEach(() => page.restore());

function renderDialog(booking: Booking) {
  page.service.on("GET", `/bookings/${booking._id}`, () => jsonResponse(200, booking));
  page.service.on("PATCH", `/bookings/${booking._id}`, (request) =>
    jsonResponse(200, { ...booking, ...(request.body as object) }),
  );
  render(
    <ToastProvider>
      <DownloadsProvider>
        <EditBookingDialog open booking={booking} onClose={vi.fn()} onSaved={vi.fn()} />
      </DownloadsProvider>
    </ToastProvider>,
  );
}

const requests = (method: string, path: string) =>
  page.service.requests.filter((r) => r.method === method && r.path === path);

async function save(user: ReturnType<typeof userEvent.setup>, booking: Booking) {
  await user.click(screen.getByRole("button", { name: "Save changes" }));
  await waitFor(() => expect(requests("PATCH", `/bookings/${booking._id}`)).toHaveLength(1));
  return requests("PATCH", `/bookings/${booking._id}`)[0].body as Record<string, unknown>;
}

describe("editing a booking of a studio the user works for", { timeout: 30_000 }, () => {
  it("offers and prices that studio's catalogue and saves through the booking's own route", async () => {
    const user = userEvent.setup();
    renderDialog(OTHER);
    await screen.findByTestId("edit-booking-form");
    expect(screen.getByRole("button", { name: "Packages" })).toHaveTextContent("Elopement");
    await user.click(screen.getByRole("button", { name: "Packages" }));
    const list = screen.getByRole("listbox");
    expect(within(list).queryByText("Portrait session")).toBeNull();
    // Only the own studio's catalogue takes new items from this form.
    expect(within(list).queryByRole("button", { name: "Add package" })).toBeNull();
    await user.click(screen.getByRole("button", { name: "Add-ons" }));
    await user.click(within(screen.getByRole("listbox")).getByText("Fine art prints"));
    expect(screen.queryByRole("button", { name: "Add add-on" })).toBeNull();

    const body = await save(user, OTHER);
    expect(body).toMatchObject({
      services: [{ id: "svc-elopement" }],
      addOns: [{ id: "a-prints" }],
      vatRate: 10,
      taxLabel: "IVA",
      // 1,320 and that studio's 10 % tax (the own studio's 23 % would give 1,623.60).
      amounts: { clientTotal: 1452 },
    });
    expect(requests("GET", "/team-members/memberships/m-marsh/event-setup")).toHaveLength(1);
  });

  it("never prices a booking whose studio it cannot find", async () => {
    page.service.on("GET", "/team-members/memberships", () => jsonResponse(200, []));
    renderDialog(OTHER);
    expect(await screen.findByText("Couldn't load this studio")).toBeInTheDocument();
    expect(screen.queryByTestId("edit-booking-form")).toBeNull();
    expect(screen.getByRole("button", { name: "Save changes" })).toBeDisabled();
  });
});

describe("quick-add in the edit form", { timeout: 30_000 }, () => {
  it("adds a package next to the chosen one and keeps what was typed before", async () => {
    const user = userEvent.setup();
    page.service.on("POST", "/services", (request) => {
      const created = { _id: "svc-new", ...(request.body as object) };
      ownServices.push(created);
      return jsonResponse(201, created);
    });
    renderDialog(OWN);
    await screen.findByTestId("edit-booking-form");
    const location = screen.getByPlaceholderText("e.g. Lagos Island");
    await user.type(location, "Porto");
    await user.click(screen.getByRole("button", { name: "Packages" }));
    await user.click(screen.getByRole("button", { name: "Add package" }));
    const form = screen.getByTestId("quick-add-package");
    expect(within(form).queryByText("Shows on invoices and your studio page.")).toBeNull();
    expect(within(form).queryByText("You can leave 0 and adjust later.")).toBeNull();
    // The edit form does not refuse a name the catalogue has.
    await user.type(within(form).getByLabelText("Package name"), "Portrait session");
    await user.type(within(form).getByLabelText("Price"), "90");
    await user.click(within(form).getByRole("button", { name: "Save package" }));
    expect(await screen.findByText("Package added")).toBeInTheDocument();
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Packages" })).toHaveTextContent("2 selected"),
    );
    expect(screen.getByPlaceholderText("e.g. Lagos Island")).toHaveValue("Porto");

    const body = await save(user, OWN);
    expect(body).toMatchObject({
      services: [{ id: "svc-portrait" }, { id: "svc-new" }],
      eventLocation: "Porto",
    });
  });
});

describe("quantities in the edit form", { timeout: 30_000 }, () => {
  it("brings a package and an add-on stored at 2 back to 1, clearing the stored quantities", async () => {
    const user = userEvent.setup();
    const doubled = {
      ...OWN,
      addOnIds: ["a-hour"],
      serviceQuantities: [{ serviceId: "svc-portrait", quantity: 2 }],
      addOnQuantities: [{ addOnId: "a-hour", quantity: 2 }],
      totalAmount: 1000,
    } as unknown as Booking;
    renderDialog(doubled);
    await screen.findByTestId("edit-booking-form");
    await user.click(screen.getByRole("button", { name: "Decrease Quantity of Portrait session" }));
    await user.click(screen.getByRole("button", { name: "Decrease Quantity of Extra hour" }));
    const body = await save(user, doubled);
    expect(body).toMatchObject({ serviceQuantities: [], addOnQuantities: [] });
    expect((body.amounts as { clientTotal: number }).clientTotal).toBeLessThan(1000);
  });
});

describe("quote suggestions and the overtime rounding", { timeout: 30_000 }, () => {
  const suggestionsFor = (booking: Booking, byRounding: () => Record<string, unknown>) =>
    page.service.on("GET", `/bookings/${booking._id}/quote-suggestions`, () =>
      jsonResponse(200, { suggestions: [byRounding()] }),
    );

  it.each([
    { name: "saved as the own studio's setting", status: 200, stays: true },
    { name: "put back when the save fails", status: 500, stays: false },
  ])("charge exact is $name", async ({ status, stays }) => {
    const user = userEvent.setup();
    let stored = "up";
    suggestionsFor(OWN, () =>
      stored === "exact"
        ? { ...OVERTIME, label: "Extra hour × 0.75", quantity: 0.75, amount: 113 }
        : OVERTIME,
    );
    page.service.on("PATCH", "/money/tax-settings", (request) => {
      if (status !== 200) return jsonResponse(status, { message: "" });
      stored = (request.body as { overtime_rounding: string }).overtime_rounding;
      return jsonResponse(200, { vat_rate: 23, tax_label: "VAT", overtime_rounding: stored });
    });
    page.service.on("GET", "/money/tax-settings", () =>
      jsonResponse(200, { vat_rate: 23, tax_label: "VAT", overtime_rounding: stored }),
    );
    renderDialog(OWN);
    expect(await screen.findByText("Extra hour × 1")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "round up" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    await user.click(screen.getByRole("button", { name: "charge exact" }));
    await waitFor(() => expect(requests("PATCH", "/money/tax-settings")).toHaveLength(1));
    expect(requests("PATCH", "/money/tax-settings")[0].body).toEqual({
      overtime_rounding: "exact",
    });
    if (stays) {
      // Asked again once the service holds the new rounding.
      expect(await screen.findByText("Extra hour × 0.75")).toBeInTheDocument();
      await user.click(screen.getByRole("button", { name: "Add to invoice" }));
      const body = await save(user, OWN);
      expect(body.addOns).toEqual([{ id: "a-hour" }]);
      expect(body.addOnQuantities).toEqual([
        {
          addOnId: "a-hour",
          quantity: 0.75,
          source: "rule",
          ruleType: "overtime",
          ruleText: OVERTIME.ruleText,
        },
      ]);
    } else {
      expect(await screen.findByText("Could not save that preference")).toBeInTheDocument();
      expect(screen.getByRole("button", { name: "round up" })).toHaveAttribute(
        "aria-pressed",
        "true",
      );
    }
  });

  it("keeps another studio's rounding to this form", async () => {
    const user = userEvent.setup();
    suggestionsFor(OTHER, () => ({ ...OVERTIME, addOnId: "a-prints" }));
    renderDialog(OTHER);
    await screen.findByText("Extra hour × 1");
    // That studio rounds exactly; the choice here changes nothing at the service.
    expect(screen.getByRole("button", { name: "charge exact" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    await user.click(screen.getByRole("button", { name: "round up" }));
    expect(screen.getByRole("button", { name: "round up" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    expect(requests("PATCH", "/money/tax-settings")).toHaveLength(0);
  });
});

describe("extra deliverables in the edit form", { timeout: 30_000 }, () => {
  it.each([
    { price: "", toast: "Unlocked for free", sent: { price: 0, label: "Reception raw files" } },
    { price: "80", toast: "Invoice added", sent: { price: 80, label: "Reception raw files" } },
  ])("creates an invoice priced $sent.price", async ({ price, toast, sent }) => {
    const user = userEvent.setup();
    page.service.on("POST", "/bookings/b-own/extra-deliverable-invoices", (request) =>
      jsonResponse(201, {
        invoice: { _id: "x1", paid: false, ...(request.body as object) },
      }),
    );
    renderDialog(OWN);
    await screen.findByTestId("edit-booking-form");
    const block = screen.getByTestId("edit-extra-deliverables");
    expect(within(block).queryByRole("button", { name: "Copy link" })).toBeNull();
    await user.click(within(block).getByRole("button", { name: "New invoice" }));
    await user.type(within(block).getByLabelText("Label (optional)"), "Reception raw files");
    if (price) await user.type(within(block).getByLabelText("Price (0 = free)"), price);
    await user.click(within(block).getByRole("button", { name: "Create invoice" }));
    expect(await screen.findByText(toast)).toBeInTheDocument();
    expect(requests("POST", "/bookings/b-own/extra-deliverable-invoices")[0].body).toEqual(sent);
    // The row is drawn once the invoice sections have loaded.
    expect(
      await within(block).findByText("Reception raw files", {}, { timeout: 10_000 }),
    ).toBeInTheDocument();
    expect(within(block).getByRole("button", { name: "New invoice" })).toBeInTheDocument();
  });

  it.each([
    { code: "NL-1", toast: "Extra deliverables link copied", copied: true },
    { code: "", toast: "This booking doesn't have a gallery link yet", copied: false },
  ])("copies the link of a booking coded '$code'", async ({ code, toast, copied }) => {
    const user = userEvent.setup();
    const clipboard: string[] = [];
    page.shell.handle("clipboard.write_text", (args) => {
      clipboard.push(String(args.text));
      return null;
    });
    renderDialog({
      ...OWN,
      bookingCode: code,
      extraDeliverableInvoices: [{ _id: "x1", label: "Raw", price: 0, paid: true }],
    } as unknown as Booking);
    await screen.findByTestId("edit-booking-form");
    await user.click(screen.getByRole("button", { name: "Copy link" }));
    expect(await screen.findByText(toast)).toBeInTheDocument();
    expect(clipboard).toHaveLength(copied ? 1 : 0);
    if (copied) expect(clipboard[0]).toMatch(/\/b\/NL-1\?mode=extra$/);
  });
});
