import { configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { clearQueryCache, type DateOverride } from "../../../lib";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { toLocalDateKey, toMonthKey, ToastProvider } from "../../../ui";
import { ScheduleCalendar } from "./schedule_calendar";

configure({ asyncUtilTimeout: 5000 });

// Runs under several time zones: a bare booking date is the same calendar day everywhere.

describe("ScheduleCalendar", { timeout: 20_000 }, () => {
  let signedIn: SignedIn;
  let overrides: DateOverride[];
  const today = toLocalDateKey(new Date());

  beforeEach(async () => {
    clearQueryCache();
    signedIn = await signInForTest();
    overrides = [{ date: "2030-01-01", type: "blocked" }];
    const { service } = signedIn;
    service.on("GET", "/bookings/calendar", () =>
      jsonResponse(200, {
        days: { [today]: [{ id: "b1", eventTitle: "Portraits", status: "active" }] },
        unscheduled: [],
      }),
    );
    service.on("GET", "/scheduling/availability", () =>
      jsonResponse(200, { dateOverrides: overrides }),
    );
    service.on("PUT", "/scheduling/availability", (request) => {
      overrides = (request.body as { dateOverrides: DateOverride[] }).dateOverrides;
      return jsonResponse(200, { dateOverrides: overrides });
    });
  });
  afterEach(() => signedIn.restore());

  const renderCalendar = () =>
    render(
      <ToastProvider>
        <ScheduleCalendar refreshToken={0} onSelectBooking={() => {}} />
      </ToastProvider>,
    );

  it("asks before blocking a day with bookings, and keeps overrides made elsewhere meanwhile", async () => {
    renderCalendar();
    fireEvent.click(await screen.findByRole("button", { name: "Block day" }));
    expect(screen.getByTestId("block-confirmation")).toHaveTextContent(
      "This day has 1 booking (Portraits). Blocking it only stops new bookings \u2014 existing ones stay.",
    );
    // Another window blocks a day after the schedule opened.
    overrides = [...overrides, { date: "2030-02-02", type: "blocked" }];
    fireEvent.click(screen.getByRole("button", { name: "Block anyway" }));
    await screen.findByRole("button", { name: "Unblock day" });
    expect(overrides).toEqual([
      { date: "2030-01-01", type: "blocked" },
      { date: "2030-02-02", type: "blocked" },
      { date: today, type: "blocked" },
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Unblock day" }));
    await screen.findByRole("button", { name: "Block day" });
    expect(overrides).toEqual([
      { date: "2030-01-01", type: "blocked" },
      { date: "2030-02-02", type: "blocked" },
    ]);
    expect(signedIn.service.count("GET", "/bookings/calendar")).toBe(1);
    expect(signedIn.service.requests[0].path).toContain(`month=${toMonthKey(new Date())}`);
  });

  it("leaves a day blocked when Block day is pressed after it was blocked elsewhere", async () => {
    renderCalendar();
    fireEvent.click(await screen.findByRole("button", { name: "Block day" }));
    // Another window blocks this very day after the schedule opened.
    overrides = [...overrides, { date: today, type: "blocked" }];
    fireEvent.click(screen.getByRole("button", { name: "Block anyway" }));
    await screen.findByRole("button", { name: "Unblock day" });
    expect(overrides).toEqual([
      { date: "2030-01-01", type: "blocked" },
      { date: today, type: "blocked" },
    ]);
  });

  it("names the owner when the service refuses a block", async () => {
    signedIn.service.on("PUT", "/scheduling/availability", () =>
      jsonResponse(403, { error: "Forbidden" }),
    );
    signedIn.service.on("GET", "/bookings/calendar", () =>
      jsonResponse(200, { days: {}, unscheduled: [] }),
    );
    renderCalendar();
    fireEvent.click(await screen.findByRole("button", { name: "Block day" }));
    await screen.findByText("Only the studio owner can block dates");
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Block day" })).not.toBeDisabled(),
    );
  });

  it("puts a booking dated 6 March on the 6th of the grid", async () => {
    signedIn.service.on("GET", "/bookings/calendar", (request) =>
      jsonResponse(200, {
        days: request.path.includes("month=2027-03")
          ? { "2027-03-06": [{ id: "b1", eventTitle: "Portraits", status: "pending" }] }
          : {},
        unscheduled: [],
      }),
    );
    renderCalendar();
    const now = new Date();
    const months = (2027 - now.getFullYear()) * 12 + (2 - now.getMonth());
    const step = screen.getByRole("button", {
      name: months >= 0 ? "Next month" : "Previous month",
    });
    for (let i = 0; i < Math.abs(months); i++) fireEvent.click(step);
    await waitFor(() =>
      expect(document.querySelectorAll('[data-testid="schedule-day-dot"]')).toHaveLength(1),
    );
    const dotted = document.querySelector("[data-has-bookings]") as HTMLElement;
    expect(dotted.dataset.date).toBe("2027-03-06");
    expect(dotted.textContent).toBe("6");
    fireEvent.click(dotted);
    expect(screen.getByTestId("schedule-day-title")).toHaveTextContent(/\b6\b/);
    expect(screen.getByText("Portraits")).toBeInTheDocument();
  });
});
