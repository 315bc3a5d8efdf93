import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent, { type UserEvent } from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Booking } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { EditBookingDialog } from "./edit_booking_dialog";

const CALENDARS = [
  { id: "cal-a", name: "Studio A", type: "resource", is_default: true },
  { id: "cal-b", name: "Studio B", type: "resource" },
];

const member = (id: string, name: string) => ({
  id,
  invite_email: `${id}@example.com`,
  display_name: name,
  default_permissions: { canManageCalendar: true },
  status: "active",
  member_user_id: `user-${id}`,
});

const EVENT: Booking = {
  _id: "ev-1",
  userId: "u1",
  title: "Launch party",
  bookingType: "event",
  eventDate: "2027-05-15",
  eventTime: "10:00",
  eventHours: 2,
  serviceIds: ["tier-hall"],
  calendarId: "cal-a",
  assigneeTeamMemberIds: ["m1"],
  ownerAssigned: true,
  headcount: 12,
  totalAmount: 300,
} as unknown as Booking;

let page: SignedIn;

beforeEach(async () => {
  page = await signInForTest();
  const { service } = page;
  service.on("GET", "/services", () =>
    jsonResponse(200, [
      { _id: "tier-hall", name: "Hall", basePrice: 300, isActive: true },
      { _id: "svc-portrait", name: "Portrait", basePrice: 150, isActive: true },
    ]),
  );
  service.on("GET", "/add-ons", () => jsonResponse(200, []));
  service.on("GET", "/money/tax-settings", () =>
    jsonResponse(200, { vat_rate: 0, tax_label: "VAT" }),
  );
  service.on("GET", "/me", () => jsonResponse(200, { _id: "u1", name: "Ana", pricingRules: [] }));
  service.on("GET", "/money/payment-settings", () => jsonResponse(200, { configured: true }));
  service.on("GET", "/team-members", () =>
    jsonResponse(200, [member("m1", "Ben"), member("m2", "Cara")]),
  );
  for (const id of ["cal-a", "cal-b"]) {
    service.on("GET", `/calendars/${id}/members`, () =>
      jsonResponse(200, { members: [], assignable_team_member_ids: ["m1", "m2"] }),
    );
  }
  service.on("POST", "/bookings/check-conflicts", () =>
    jsonResponse(200, { conflicts: [], blockedDate: false }),
  );
  service.on("GET", "/bookings/ev-1/quote-suggestions", () =>
    jsonResponse(200, { suggestions: [] }),
  );
});

afterEach(() => page.restore());

async function openDialog(booking: Booking, calendars: unknown[] = CALENDARS) {
  page.service.on("GET", "/calendars", () => jsonResponse(200, { calendars }));
  page.service.on("GET", `/bookings/${booking._id}`, () => jsonResponse(200, booking));
  page.service.on("PATCH", `/bookings/${booking._id}`, (request) =>
    jsonResponse(200, { ...booking, ...(request.body as object) }),
  );
  render(
    <ToastProvider>
      <EditBookingDialog open booking={booking} onClose={vi.fn()} onSaved={vi.fn()} />
    </ToastProvider>,
  );
  await screen.findByTestId("edit-booking-form");
}

const patches = () => page.service.requests.filter((r) => r.method === "PATCH");

async function saveAndReadBody(user: UserEvent) {
  await user.click(screen.getByRole("button", { name: "Save changes" }));
  await waitFor(() => expect(patches()).toHaveLength(1));
  return patches()[0].body as Record<string, unknown>;
}

async function toggleMember(user: UserEvent, name: RegExp) {
  await user.click(screen.getByRole("button", { name: "Team" }));
  await user.click(await screen.findByRole("option", { name }));
  await user.keyboard("{Escape}");
}

const EVENT_FIELDS = ["calendarId", "headcount", "assigneeTeamMemberIds", "ownerAssigned"];

describe("EditBookingDialog for a studio event", { timeout: 30_000 }, () => {
  const cases: {
    name: string;
    booking: Booking;
    calendars?: unknown[];
    act?: (user: UserEvent) => Promise<void>;
    sent: Record<string, unknown>;
    absent?: string[];
  }[] = [
    {
      name: "sends the stored calendar, team and headcount unchanged",
      booking: EVENT,
      sent: {
        calendarId: "cal-a",
        headcount: 12,
        assigneeTeamMemberIds: ["m1"],
        ownerAssigned: true,
        allowConflict: false,
      },
    },
    {
      name: "sends the chosen calendar, the team without the user's own entry, and the headcount",
      booking: EVENT,
      act: async (user) => {
        await user.click(screen.getByRole("button", { name: "Calendar" }));
        await user.click(await screen.findByRole("option", { name: /Studio B/ }));
        await toggleMember(user, /Ana/);
        await toggleMember(user, /Cara/);
        const people = screen.getByLabelText("People attending (optional)");
        await user.clear(people);
        await user.type(people, "30");
      },
      sent: {
        calendarId: "cal-b",
        headcount: 30,
        assigneeTeamMemberIds: ["m1", "m2"],
        ownerAssigned: false,
      },
    },
    {
      name: "sends no headcount once the event is edited down to zero people",
      booking: EVENT,
      act: async (user) => {
        const people = screen.getByLabelText("People attending (optional)");
        await user.clear(people);
        await user.type(people, "0");
      },
      sent: { calendarId: "cal-a", headcount: null },
    },
    {
      name: "sends the user as the owner alone, and no calendar when the studio has none",
      booking: {
        ...EVENT,
        calendarId: undefined,
        assigneeTeamMemberIds: [],
        headcount: 0,
      } as unknown as Booking,
      calendars: [],
      sent: { headcount: null, assigneeTeamMemberIds: [], ownerAssigned: true },
      absent: ["calendarId"],
    },
    {
      name: "puts an event without a calendar on the studio's default calendar",
      booking: { ...EVENT, calendarId: undefined } as unknown as Booking,
      sent: { calendarId: "cal-a" },
    },
    {
      name: "sends none of the event fields for a shoot",
      booking: { ...EVENT, bookingType: "shoot", serviceIds: ["svc-portrait"] } as Booking,
      sent: { allowConflict: false },
      absent: EVENT_FIELDS,
    },
  ];

  it.each(cases)("$name", async ({ booking, calendars, act, sent, absent = [] }) => {
    const user = userEvent.setup();
    await openDialog(booking, calendars);
    if (booking.bookingType === "event") {
      // The team is in once the members are listed.
      await waitFor(() =>
        expect(screen.getByRole("button", { name: "Team" })).not.toHaveTextContent(/Loading/),
      );
    } else {
      expect(screen.queryByTestId("event-team-field")).toBeNull();
      expect(screen.queryByLabelText("People attending (optional)")).toBeNull();
    }
    await act?.(user);
    const body = await saveAndReadBody(user);
    expect(body).toMatchObject(sent);
    for (const field of absent) expect(body).not.toHaveProperty(field);
  });

  it("keeps the stored team when the studio's members cannot be listed", async () => {
    const user = userEvent.setup();
    page.service.on("GET", "/team-members", () => jsonResponse(500, { message: "down" }));
    await openDialog(EVENT);
    expect(await screen.findByText("Could not load team members")).toBeInTheDocument();
    const body = await saveAndReadBody(user);
    expect(body).toMatchObject({ assigneeTeamMemberIds: ["m1"], ownerAssigned: true });
  });

  it("fills the session's event fields from the booking", async () => {
    await openDialog(EVENT);
    const team = screen.getByTestId("event-team-field");
    expect(within(team).getByText("Assigned to")).toBeInTheDocument();
    expect(
      within(team).getByText(
        "Everyone with access to this calendar can see the event; these are the people working it.",
      ),
    ).toBeInTheDocument();
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Team" })).toHaveTextContent("2 people"),
    );
    expect(screen.getByRole("button", { name: "Calendar" })).toHaveTextContent("Studio A");
    const people = screen.getByLabelText("People attending (optional)");
    expect(people).toHaveValue(12);
    expect(people).toHaveAttribute("placeholder", "How many people");
  });

  it("checks the chosen calendar for clashes without this booking, and saves over one", async () => {
    const user = userEvent.setup();
    page.service.on("POST", "/bookings/check-conflicts", () =>
      jsonResponse(200, {
        conflicts: [{ _id: "ev-2", title: "Workshop", eventTime: "11:00" }],
        blockedDate: false,
      }),
    );
    await openDialog(EVENT);
    const warning = await screen.findByRole("status", undefined, { timeout: 5_000 });
    const check = page.service.requests.find(
      (r) => r.method === "POST" && r.path === "/bookings/check-conflicts",
    );
    expect(check?.body).toMatchObject({
      calendarId: "cal-a",
      eventDate: "2027-05-15",
      eventTime: "10:00",
      eventEndTime: "12:00",
      bookingType: "event",
      excludeBookingId: "ev-1",
    });
    await user.click(within(warning).getByRole("button", { name: "Book anyway" }));
    const body = await saveAndReadBody(user);
    expect(body).toMatchObject({ allowConflict: true });
  });
});
