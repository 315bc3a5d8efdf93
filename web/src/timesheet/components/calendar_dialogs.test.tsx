import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Calendar } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { BlockDateDialog } from "./block_date_dialog";
import { CalendarAccessEditor } from "./calendar_access_editor";
import { removalText, removedText } from "./calendar_manage_panel";
import { NewCalendarForm } from "./new_calendar_form";

const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));
const json = (body: unknown, status = 200) => later(jsonResponse(status, body));

const hive: Calendar = { id: "cal-hive", name: "Hive", visibility: "restricted" };
const member = (id: string, name: string, canManageCalendar: boolean) => ({
  id,
  invite_email: `${id}@x.test`,
  display_name: name,
  status: "active",
  default_permissions: { canManageCalendar },
});

let page: SignedIn;
beforeEach(async () => {
  page = await signInForTest();
});
afterEach(() => page.restore());

const inToasts = (ui: React.ReactNode) => render(<ToastProvider>{ui}</ToastProvider>);

describe("NewCalendarForm", { timeout: 30_000 }, () => {
  it("sends no colour unless one is picked, and lets a used colour be picked", async () => {
    const user = userEvent.setup();
    const bodies: unknown[] = [];
    page.service.on("POST", "/calendars", (request) => {
      bodies.push(request.body);
      return json({ calendar: { id: `c${bodies.length}`, name: "Hive" } }, 201);
    });
    const onCreated = vi.fn();
    inToasts(
      <NewCalendarForm
        existing={[{ id: "cal-a", name: "Shoots", color: { solid: "#0C5F47", soft: "", ink: "" } }]}
        onCreated={onCreated}
      />,
    );
    await user.click(screen.getByRole("button", { name: "Add calendar" }));
    expect(await screen.findByText("Give the calendar a name")).toBeInTheDocument();
    expect(bodies).toEqual([]);

    await user.type(screen.getByPlaceholderText("e.g. Hive"), "  Hive ");
    await user.click(screen.getByRole("button", { name: "Add calendar" }));
    await screen.findByText("Hive added");
    expect(bodies[0]).toEqual({ name: "Hive" });

    const used = screen.getAllByRole("button", { name: "Colour already in use" });
    expect(used).toHaveLength(1);
    await user.type(screen.getByPlaceholderText("e.g. Hive"), "Loft");
    await user.click(used[0]);
    await user.click(screen.getByRole("button", { name: "Add calendar" }));
    await waitFor(() => expect(bodies).toHaveLength(2));
    expect(bodies[1]).toEqual({
      name: "Loft",
      color: { solid: "#0C5F47", soft: "rgba(12, 95, 71, 0.16)", ink: "#0A4F3B" },
    });
    await waitFor(() => expect(onCreated).toHaveBeenCalledTimes(2));
  });
});

describe("CalendarAccessEditor", { timeout: 30_000 }, () => {
  it("puts a member back off the list when the service refuses them", async () => {
    const user = userEvent.setup();
    page.service.on("GET", "/team-members", () =>
      json([member("tm-sofia", "Sofia Lind", true), member("tm-ben", "Ben Okafor", false)]),
    );
    page.service.on("GET", "/calendars/cal-hive/members", () =>
      json({ members: [], assignable_team_member_ids: [] }),
    );
    page.service.on("POST", "/calendars/cal-hive/members", () =>
      json({ message: "This team member does not have access to the studio calendar" }, 403),
    );
    inToasts(<CalendarAccessEditor calendar={hive} onCalendarChange={() => {}} />);
    await user.click(await screen.findByRole("button", { name: "Team" }));
    await user.click(await screen.findByRole("option", { name: /Sofia Lind/ }));
    expect(
      await screen.findByText("This team member does not have access to the studio calendar"),
    ).toBeInTheDocument();
    expect(
      screen.getByText("Nobody added yet. Only you can see this calendar."),
    ).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Remove Sofia Lind" })).toBeNull();
    // Ben has no calendar access, so he cannot be picked at all.
    expect(screen.getByRole("option", { name: /Ben Okafor · no calendar access/ })).toHaveAttribute(
      "aria-disabled",
      "true",
    );
  });

  it("explains a restricted calendar nobody may be given", async () => {
    page.service.on("GET", "/team-members", () => json([member("tm-ben", "Ben Okafor", false)]));
    page.service.on("GET", "/calendars/cal-hive/members", () =>
      json({ members: [], assignable_team_member_ids: [] }),
    );
    inToasts(<CalendarAccessEditor calendar={hive} onCalendarChange={() => {}} />);
    expect(
      await screen.findByText(
        "Turn on “Access the studio calendar” for a teammate in Team settings to add them here.",
      ),
    ).toBeInTheDocument();
    expect(
      screen.getByText("Nobody added yet. Only you can see this calendar."),
    ).toBeInTheDocument();
  });

  it("turns the switch back when the visibility change is refused", async () => {
    const user = userEvent.setup();
    page.service.on("GET", "/team-members", () => json([]));
    page.service.on("GET", "/calendars/cal-hive/members", () => json({ members: [] }));
    page.service.on("PATCH", "/calendars/cal-hive", () => json({ message: "Nope" }, 500));
    inToasts(<CalendarAccessEditor calendar={hive} onCalendarChange={() => {}} />);
    const toggle = screen.getByRole("switch", { name: "Restrict this calendar" });
    await user.click(toggle);
    expect(await screen.findByText("Nope")).toBeInTheDocument();
    expect(toggle).toHaveAttribute("aria-checked", "true");
  });
});

describe("removing a calendar", () => {
  it.each([
    [
      3,
      { archived: true, bookings: 3 },
      "3 bookings are on this calendar.",
      "Hive archived. Its 3 bookings stay put.",
    ],
    [
      1,
      { archived: true, bookings: 1 },
      "1 booking is on this calendar.",
      "Hive archived. Its 1 booking stay put.",
    ],
    [0, { archived: false, bookings: 0 }, "Nothing is booked on it", "Hive removed"],
    [0, { archived: true, bookings: 0 }, "Nothing is booked on it", "Hive archived"],
  ])(
    "with %i bookings warns and reports as the service answers",
    (count, answer, warning, toast) => {
      expect(removalText(count)).toContain(warning);
      expect(removedText("Hive", answer)).toBe(toast);
    },
  );
});

describe("BlockDateDialog", { timeout: 30_000 }, () => {
  const calendars = [
    {
      id: "cal-a",
      name: "Shoots",
      color: { solid: "#111", soft: "", ink: "" },
      eventCount: 0,
      isDefault: true,
      myRole: "owner" as const,
    },
    {
      id: "cal-b",
      name: "Hive",
      color: { solid: "#222", soft: "", ink: "" },
      eventCount: 0,
      isDefault: false,
      myRole: "owner" as const,
    },
  ];

  it("sends nothing while no calendar is ticked, then the ticked ones in list order", async () => {
    const user = userEvent.setup();
    const onSave = vi.fn();
    render(
      <BlockDateDialog
        date="2027-03-12"
        existing={null}
        calendars={calendars}
        saving={false}
        onClose={() => {}}
        onSave={onSave}
        onUnblock={() => {}}
      />,
    );
    await user.click(screen.getByRole("checkbox", { name: /All calendars/ }));
    await user.click(screen.getByRole("button", { name: "Block date" }));
    expect(screen.getByText("Pick at least one calendar.")).toBeInTheDocument();
    expect(onSave).not.toHaveBeenCalled();
    await user.click(screen.getByRole("checkbox", { name: /Hive/ }));
    await user.click(screen.getByRole("checkbox", { name: /Shoots/ }));
    await user.click(screen.getByRole("button", { name: "Block date" }));
    expect(onSave).toHaveBeenCalledWith(["cal-a", "cal-b"]);
  });
});
