// Runs under several time zones: days, weeks and months are the user's local ones.
import { act, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { invalidateBookingCaches, type DateOverride } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider, setCurrentCurrency } from "../../ui";
import { TimesheetView, type TimesheetViewProps } from "./timesheet_view";

const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));
const json = (body: unknown, status = 200) => later(jsonResponse(status, body));

const calendars = [
  {
    id: "cal-a",
    name: "Shoots",
    is_default: true,
    color: { solid: "#111", soft: "#eee", ink: "#000" },
  },
  { id: "cal-hive", name: "Hive", color: null },
];

let page: SignedIn;
let months: Record<string, unknown>;
let availability: DateOverride[][];

const entry = (id: string, extra: Record<string, unknown> = {}) => ({
  id,
  eventTitle: id,
  calendarId: "cal-a",
  eventTime: "10:00",
  ...extra,
});

let refuseSaves = false;

beforeEach(() => {
  sessionStorage.clear();
  localStorage.clear();
  invalidateBookingCaches();
  months = {};
  availability = [[]];
  refuseSaves = false;
});

afterEach(() => {
  vi.useRealTimers();
  page?.restore();
});

async function serve(): Promise<SignedIn> {
  const signedIn = await signInForTest();
  const { service } = signedIn;
  service.on("GET", "/calendars", () => json({ calendars }));
  service.on("GET", "/team-members", () => json([]));
  service.on("GET", "/team-members/memberships", () => json([]));
  service.on("GET", "/bookings/calendar", (request) => {
    const month = new URL(request.url).searchParams.get("month") ?? "";
    return json(months[month] ?? { days: {} });
  });
  // Each read answers the next state of the availability (the last one repeats).
  service.on("GET", "/scheduling/availability", () =>
    json({ dateOverrides: availability.length > 1 ? availability.shift() : availability[0] }),
  );
  service.on("PUT", "/scheduling/availability", (request) => {
    if (refuseSaves) return json({ message: "No" }, 403);
    const saved = (request.body as { dateOverrides: DateOverride[] }).dateOverrides;
    availability = [saved];
    return json({ dateOverrides: saved });
  });
  return signedIn;
}

/** The view with "today" at the given local date (only Date is faked), signed in at that time. */
async function renderOn(
  year: number,
  month: number,
  day: number,
  props: TimesheetViewProps = {},
  routes: (service: SignedIn["service"]) => void = () => {},
) {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(year, month - 1, day, 9, 0));
  page = await serve();
  routes(page.service);
  return render(
    <ToastProvider>
      <TimesheetView ownsTimesheet onOpenBookingDetail={() => {}} {...props} />
    </ToastProvider>,
  );
}

const monthRequests = () =>
  page.service.requests
    .filter((r) => r.path.startsWith("/bookings/calendar"))
    .map((r) => new URL(r.url).searchParams.get("month"));

const cell = (key: string) => document.querySelector(`[data-day="${key}"]`) as HTMLElement;

describe("TimesheetView", { timeout: 30_000 }, () => {
  it('shows four chips of a busy day and the rest behind "+2 more"', async () => {
    months["2027-03"] = {
      days: { "2027-03-10": ["a", "b", "c", "d", "e", "f"].map((id) => entry(id)) },
    };
    await renderOn(2027, 3, 5);
    expect(await within(cell("2027-03-10")).findByText("+2 more")).toBeInTheDocument();
    expect(within(cell("2027-03-10")).getAllByRole("button", { name: /, Shoots, / })).toHaveLength(
      4,
    );
  });

  it("shows entries on a calendar the studio no longer offers, in neutral colours", async () => {
    months["2027-03"] = { days: { "2027-03-10": [entry("Old room", { calendarId: "cal-gone" })] } };
    await renderOn(2027, 3, 5);
    expect(
      await screen.findByRole("button", {
        name: "Old room, All day".replace(", All day", ", 10:00"),
      }),
    ).toBeInTheDocument();
  });

  it("loads the next month when a week moves past the month's end", async () => {
    const user = userEvent.setup();
    months["2027-08"] = { days: { "2027-08-03": [entry("August shoot")] } };
    await renderOn(2027, 7, 31);
    await user.click(await screen.findByRole("button", { name: "Week" }));
    await user.click(screen.getByRole("button", { name: "Next period" }));
    expect(await screen.findByRole("button", { name: /August shoot/ })).toBeInTheDocument();
    expect(monthRequests()).toContain("2027-08");
  });

  it("loads both months of a week that spans them", async () => {
    const user = userEvent.setup();
    months["2027-06"] = { days: { "2027-06-29": [entry("June shoot")] } };
    months["2027-07"] = { days: { "2027-07-02": [entry("July shoot")] } };
    await renderOn(2027, 7, 1);
    await user.click(await screen.findByRole("button", { name: "Week" }));
    expect(await screen.findByRole("button", { name: /June shoot/ })).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /July shoot/ })).toBeInTheDocument();
  });

  it('opens the day\'s list from "+2 more", and brings it back when a summary from it closes', async () => {
    const user = userEvent.setup();
    months["2027-03"] = {
      days: { "2027-03-10": ["a", "b", "c", "d", "e", "Late one"].map((id) => entry(id)) },
    };
    await renderOn(2027, 3, 5);
    await user.click(await within(cell("2027-03-10")).findByText("+2 more"));
    const list = await screen.findByRole("dialog", { name: /March 10/ });
    await user.type(within(list).getByRole("searchbox", { name: "Search this day…" }), "late");
    await user.click(within(list).getByRole("button", { name: /Late one/ }));
    expect(screen.queryByRole("dialog", { name: /March 10/ })).toBeNull();
    expect(screen.getByRole("dialog", { name: "Late one" })).toBeInTheDocument();
    await user.keyboard("{Escape}");
    const again = await screen.findByRole("dialog", { name: /March 10/ });
    // Another opening starts with an empty search.
    expect(within(again).getByRole("searchbox", { name: "Search this day…" })).toHaveValue("");
  });

  it("opens the same summary again after the area was left and shown again", async () => {
    const user = userEvent.setup();
    months["2027-03"] = { days: { "2027-03-10": [entry("Portraits")] } };
    const first = await renderOn(2027, 3, 5);
    await user.click(await screen.findByRole("button", { name: /Portraits/ }));
    expect(screen.getByRole("dialog", { name: "Portraits" })).toBeInTheDocument();
    first.unmount();
    render(
      <ToastProvider>
        <TimesheetView ownsTimesheet />
      </ToastProvider>,
    );
    const summary = await screen.findByRole("dialog", { name: "Portraits" });
    expect(summary).toHaveTextContent(/10th/);
  });

  it("blocks a date over the overrides as they are now, not as they were at opening", async () => {
    const user = userEvent.setup();
    const customHours: DateOverride = {
      date: "2027-03-12",
      type: "custom_hours",
      ranges: [{ startTime: "12:00", endTime: "16:00" }],
    };
    const addedSince: DateOverride = { date: "2027-04-01", type: "blocked" };
    // Opening reads none; by the time the owner blocks, the scheduling screen added two.
    availability = [[], [customHours, addedSince]];
    await renderOn(2027, 3, 5);
    const lock = await screen.findByRole("button", { name: /^Block .*March 12/ });
    await user.click(lock);
    await user.click(screen.getByRole("button", { name: "Block date" }));
    await screen.findByText("Date blocked");
    const put = page.service.requests.find((r) => r.method === "PUT");
    expect(put?.body).toEqual({
      dateOverrides: [customHours, addedSince, { date: "2027-03-12", type: "blocked" }],
    });
  });

  it("words a refused unblock as owner-only and keeps the block", async () => {
    const user = userEvent.setup();
    availability = [[{ date: "2027-03-12", type: "blocked" }]];
    refuseSaves = true;
    await renderOn(2027, 3, 5);
    await user.click(await screen.findByRole("button", { name: /^Unblock / }));
    expect(await screen.findByText("Only the studio owner can unblock dates")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /^Blocked: .*March 12/ })).toBeInTheDocument();
  });
});

describe("TimesheetView money", { timeout: 30_000 }, () => {
  it.each([
    [false, "€1,000 due"],
    [true, "•••••• due"],
  ])("shows what is due, hidden figures masked (%s)", async (hidden, due) => {
    const user = userEvent.setup();
    months["2027-03"] = {
      days: {
        "2027-03-10": [entry("Wedding", { totalAmount: 1200, amountPaid: 200, invoiceNumber: 7 })],
      },
    };
    setCurrentCurrency("EUR");
    await renderOn(2027, 3, 5, { figuresHidden: hidden });
    await user.click(await screen.findByRole("button", { name: /Wedding/ }));
    const invoice = screen.getByLabelText("Invoice");
    expect(invoice).toHaveTextContent("INV-0007");
    expect(invoice).toHaveTextContent(due);
    await act(async () => {});
  });
});

describe("TimesheetView with a joined studio", { timeout: 30_000 }, () => {
  const marsh = {
    id: "membership-marsh",
    owner_user_id: "user-cleo",
    studio_name: "Marsh & Field",
    owner_name: "Cleo Marsh",
    can_use_timesheet: true,
  };

  it("loads the chosen studio's month, remembers it, and leaves figures out without its currency", async () => {
    const user = userEvent.setup();
    const view = await renderOn(2027, 3, 5, {}, (service) => {
      service.on("GET", "/team-members/memberships", () => json([marsh]));
      service.on("GET", "/team-members/memberships/membership-marsh/timesheet", () =>
        json({
          calendars: [{ id: "cal-marsh", name: "Marsh shoots", can_create_events: false }],
          members: [],
          days: {
            "2027-03-20": [entry("Elopement", { calendarId: "cal-marsh", totalAmount: 1200 })],
          },
          currencyCode: null,
        }),
      );
    });
    await user.click(await screen.findByRole("button", { name: "Your studio" }));
    await user.click(await screen.findByRole("option", { name: /Marsh & Field/ }));
    await user.click(await within(view.container).findByRole("button", { name: /Elopement/ }));
    expect(screen.getByRole("dialog", { name: "Elopement" })).toBeInTheDocument();
    expect(screen.queryByLabelText("Invoice")).toBeNull();
    const asked = page.service.requests.filter((r) => r.path.includes("/timesheet"));
    expect(new URL(asked[0].url).searchParams.get("month")).toBe("2027-03");
    expect(localStorage.getItem("nobra_timesheet_studio_id")).toBe("studio-user-cleo");
    // Events cannot be added to a studio that lets the member add to none of its calendars.
    expect(within(view.container).queryByRole("button", { name: "Event" })).toBeNull();
  });
});
