import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { ToastProvider } from "../../../ui";
import { createBookingDraftKey } from "../../form/lib/draft";
import { CreateBookingDialog } from "./create_booking_dialog";
import { NewBookingDialog } from "./new_booking_dialog";

const services = [
  { _id: "svc-portrait", name: "Portrait session", basePrice: 350, isActive: true },
];

let page: SignedIn;

beforeEach(async () => {
  sessionStorage.clear();
  localStorage.clear();
  page = await signInForTest();
  const { service } = page;
  service.on("GET", "/services", () => jsonResponse(200, services));
  service.on("GET", "/add-ons", () => jsonResponse(200, []));
  service.on("GET", "/money/tax-settings", () =>
    jsonResponse(200, { vat_rate: 0, tax_label: "VAT" }),
  );
  service.on("GET", "/me", () => jsonResponse(200, { _id: "u1", name: "Ana", pricingRules: [] }));
  service.on("GET", "/money/payment-settings", () => jsonResponse(200, { configured: true }));
  service.on("GET", "/clients", () => jsonResponse(200, []));
});

afterEach(() => page.restore());

function renderForm(onCreated = vi.fn(), onClose = () => {}) {
  render(
    <ToastProvider>
      <CreateBookingDialog
        open
        clientId="client-1"
        clientName="Maria Santos"
        onCreated={onCreated}
        onClose={onClose}
      />
    </ToastProvider>,
  );
  return onCreated;
}

/** The form is ready once the catalogue is in and the title is filled. */
const formReady = () => screen.findByDisplayValue("Booking for Maria Santos");

const posts = () =>
  page.service.requests.filter((r) => r.method === "POST" && r.path === "/bookings");

describe("CreateBookingDialog", { timeout: 30_000 }, () => {
  it("stops at a 409 until Create anyway sends allowConflict", async () => {
    const user = userEvent.setup();
    let calls = 0;
    page.service.on("POST", "/bookings", () =>
      ++calls === 1
        ? jsonResponse(409, { message: "This time overlaps “Wedding” on the same calendar." })
        : jsonResponse(201, { _id: "b-new", title: "Booking for Maria Santos" }),
    );
    const onCreated = renderForm();
    await formReady();
    await user.click(screen.getByRole("button", { name: "Create booking" }));
    expect(await screen.findByText("That time is already booked")).toBeInTheDocument();
    expect(
      screen.getByText("This time overlaps “Wedding” on the same calendar."),
    ).toBeInTheDocument();
    expect(onCreated).not.toHaveBeenCalled();
    expect(posts()[0].body).not.toHaveProperty("allowConflict");

    await user.click(screen.getByRole("button", { name: "Create anyway" }));
    await waitFor(() =>
      expect(onCreated).toHaveBeenCalledWith(expect.objectContaining({ _id: "b-new" })),
    );
    expect(posts()[1].body).toMatchObject({ allowConflict: true, amounts: { clientTotal: 350 } });
    // A created booking leaves no draft behind, and the deposit percent is remembered.
    expect(sessionStorage.getItem(createBookingDraftKey("photography", "client-1"))).toBeNull();
    expect(localStorage.getItem("nobra_booking_last_deposit_percent")).toBe("100");
  });

  it("keeps the draft and shows the error when the service fails otherwise", async () => {
    const user = userEvent.setup();
    page.service.on("POST", "/bookings", () => jsonResponse(500, { message: "Database is down" }));
    renderForm();
    await formReady();
    await user.click(screen.getByRole("button", { name: "Create booking" }));
    expect(await screen.findByText("Database is down")).toBeInTheDocument();
    expect(screen.queryByText("That time is already booked")).not.toBeInTheDocument();
    expect(sessionStorage.getItem(createBookingDraftKey("photography", "client-1"))).not.toBeNull();
  });

  it("stays open through Escape while creating, so a failure is seen", async () => {
    const user = userEvent.setup();
    let fail = () => {};
    page.service.on(
      "POST",
      "/bookings",
      () =>
        new Promise<Response>(
          (resolve) => (fail = () => resolve(jsonResponse(500, { message: "Database is down" }))),
        ),
    );
    const onClose = vi.fn();
    renderForm(vi.fn(), onClose);
    await formReady();
    await user.click(screen.getByRole("button", { name: "Create booking" }));
    await waitFor(() => expect(posts()).toHaveLength(1));
    await user.keyboard("{Escape}");
    expect(onClose).not.toHaveBeenCalled();
    fail();
    expect(await screen.findByText("Database is down")).toBeInTheDocument();
  });

  it("resumes a draft of this version and ignores one of another", async () => {
    const key = createBookingDraftKey("photography", "client-1");
    sessionStorage.setItem(key, JSON.stringify({ schemaVersion: 4, title: "Old shape" }));
    const { unmount } = render(
      <ToastProvider>
        <CreateBookingDialog
          open
          clientId="client-1"
          clientName="Maria Santos"
          onCreated={() => {}}
          onClose={() => {}}
        />
      </ToastProvider>,
    );
    expect(await screen.findByDisplayValue("Booking for Maria Santos")).toBeInTheDocument();
    expect(
      screen.queryByText("Resumed your unsaved draft for this booking"),
    ).not.toBeInTheDocument();
    unmount();

    sessionStorage.setItem(
      key,
      JSON.stringify({
        schemaVersion: 5,
        step: 1,
        title: "Engagement",
        serviceIds: ["svc-portrait"],
      }),
    );
    renderForm();
    expect(await screen.findByDisplayValue("Engagement")).toBeInTheDocument();
    expect(screen.getByText("Resumed your unsaved draft for this booking")).toBeInTheDocument();
  });
});

describe("quick-add in the create form", () => {
  it("adds an add-on and chooses it, and refuses a name that exists", async () => {
    const user = userEvent.setup();
    const addOns: Record<string, unknown>[] = [];
    page.service.on("GET", "/add-ons", () => jsonResponse(200, addOns));
    page.service.on("POST", "/add-ons", (request) => {
      const created = { _id: "a-new", ...(request.body as object) };
      addOns.push(created);
      return jsonResponse(201, created);
    });
    renderForm();
    await formReady();
    await user.click(screen.getByRole("button", { name: "Add add-on" }));
    expect(screen.getByRole("button", { name: "Create booking" })).toBeDisabled();
    await user.type(screen.getByLabelText("Add-on name"), "Prints");
    await user.type(screen.getByLabelText("Price"), "40");
    await user.click(screen.getByRole("button", { name: "Save add-on" }));
    expect(await screen.findByText("Add-on added")).toBeInTheDocument();
    expect(
      page.service.requests.find((r) => r.path === "/add-ons" && r.method === "POST")?.body,
    ).toEqual({
      name: "Prints",
      price: 40,
    });
    expect(await screen.findByRole("button", { name: "Add-ons" })).toHaveTextContent("Prints");

    await user.click(screen.getByRole("button", { name: "Add-ons" }));
    await user.click(screen.getByRole("button", { name: "Add add-on" }));
    await user.type(screen.getByLabelText("Add-on name"), " prints ");
    await user.click(screen.getByRole("button", { name: "Save add-on" }));
    expect(screen.getByText('An add-on named "prints" already exists')).toBeInTheDocument();
    expect(page.service.count("POST", "/add-ons")).toBe(1);
  });
});

describe("CreateBookingDialog for a studio event", () => {
  it("books an all-day space tier on the default calendar, worked by the user", async () => {
    const user = userEvent.setup();
    const { service } = page;
    service.on("GET", "/services", () =>
      jsonResponse(200, [
        { _id: "tier-day", name: "Day hire", basePrice: 800, isAllDay: true, kind: "rental" },
      ]),
    );
    service.on("GET", "/calendars", () =>
      jsonResponse(200, {
        calendars: [
          { id: "cal-old", name: "Old", is_default: true, archived: true },
          { id: "cal-a", name: "Studio A", type: "resource", is_default: true },
        ],
      }),
    );
    service.on("GET", "/calendars/cal-a/members", () =>
      jsonResponse(200, { members: [], assignable_team_member_ids: [] }),
    );
    service.on("GET", "/team-members", () => jsonResponse(200, []));
    service.on("POST", "/bookings/check-conflicts", () =>
      jsonResponse(200, { conflicts: [], blockedDate: false }),
    );
    service.on("POST", "/bookings", () => jsonResponse(201, { _id: "ev-1" }));
    const onCreated = vi.fn();
    render(
      <ToastProvider>
        <CreateBookingDialog open intent="studio_event" onCreated={onCreated} onClose={() => {}} />
      </ToastProvider>,
    );
    expect(await screen.findByText("Studio A")).toBeInTheDocument();
    expect(
      screen.getByText("These tiers run all day, so they block the whole day on the timesheet."),
    ).toBeInTheDocument();
    // The form finishes loading its catalogue and team behind the calendars; the first press
    // must meet the finished form.
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Team" })).toHaveTextContent("Ana"),
    );
    await user.click(screen.getByRole("button", { name: "Create event" }));
    expect(
      await screen.findByText("Enter a booking title", undefined, { timeout: 5_000 }),
    ).toBeInTheDocument();
    await user.type(screen.getByLabelText("Booking title"), "Launch party");
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Team" })).toHaveTextContent("Ana"),
    );
    await user.click(screen.getByRole("button", { name: "Create event" }));
    await waitFor(() => expect(onCreated).toHaveBeenCalled());
    const body = posts()[0].body as Record<string, unknown>;
    expect(body).toMatchObject({
      bookingType: "event",
      calendarId: "cal-a",
      isAllDay: true,
      ownerAssigned: true,
      title: "Launch party",
    });
    expect(body).not.toHaveProperty("eventTime");
    expect(body).not.toHaveProperty("assigneeTeamMemberIds");
  });
});

describe("NewBookingDialog", { timeout: 30_000 }, () => {
  it("creates a typed client once, and reuses it when the user comes back", async () => {
    const user = userEvent.setup();
    page.service.on("POST", "/clients", () =>
      jsonResponse(201, { _id: "c-new", name: "Rita Lopes" }),
    );
    render(
      <ToastProvider>
        <NewBookingDialog open onClose={() => {}} onCreated={() => {}} />
      </ToastProvider>,
    );
    await user.type(screen.getByLabelText("Client"), "Rita Lopes");
    await user.click(screen.getByRole("button", { name: "Continue" }));
    await screen.findByDisplayValue("Booking for Rita Lopes");
    await user.click(screen.getByRole("button", { name: "Cancel" }));
    await user.type(await screen.findByLabelText("Client"), "Rita Lopes");
    await user.click(screen.getByRole("button", { name: "Continue" }));
    await screen.findByDisplayValue("Booking for Rita Lopes");
    expect(page.service.count("POST", "/clients")).toBe(1);
  });
});
