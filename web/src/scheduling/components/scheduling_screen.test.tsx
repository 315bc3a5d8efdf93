import { act, configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { clearQueryCache, type Availability } from "../../lib";
import { jsonResponse, type RecordedRequest } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { SchedulingScreen } from "./scheduling_screen";

configure({ asyncUtilTimeout: 5000 });

const later = <T,>(ms: number, value: T) =>
  new Promise<T>((resolve) => setTimeout(() => resolve(value), ms));

describe("SchedulingScreen", { timeout: 20_000 }, () => {
  let signedIn: SignedIn;
  let stored: Availability;
  /** How long the service takes to answer each PUT, in order; 10 ms beyond the list. */
  let putDelays: number[];

  const puts = () => signedIn.service.requests.filter((r) => r.method === "PUT");

  beforeEach(async () => {
    clearQueryCache();
    signedIn = await signInForTest();
    putDelays = [];
    stored = {
      schedulingEnabled: false,
      timezone: "Europe/Paris",
      durationMinutes: 60,
      weeklyRules: [
        { dayOfWeek: 0, startTime: "09:00", endTime: "17:00" },
        { dayOfWeek: 1, startTime: "09:00", endTime: "17:00" },
      ],
      dateOverrides: [],
      selfServeDepositPercent: null,
      minNoticeHours: 24,
      maxAdvanceDays: 60,
      bufferMinutes: 0,
      hasCompletedSchedulingOnboarding: true,
    };
    const { service } = signedIn;
    service.on("GET", "/scheduling/availability", () => later(10, jsonResponse(200, stored)));
    service.on("PUT", "/scheduling/availability", (request: RecordedRequest) => {
      stored = { ...stored, ...(request.body as Availability) };
      return later(putDelays.shift() ?? 10, jsonResponse(200, stored));
    });
    service.on("GET", "/me/portfolio", () =>
      later(10, jsonResponse(200, { inquirySlug: "north light" })),
    );
    service.on("GET", "/integrations", () => later(10, jsonResponse(200, [])));
    service.on("GET", "/integrations/channels", () =>
      later(10, jsonResponse(200, { channels: [] })),
    );
  });
  afterEach(() => signedIn.restore());

  const renderScreen = () =>
    render(
      <ToastProvider>
        <SchedulingScreen onBack={() => {}} />
      </ToastProvider>,
    );

  const field = (label: string) => screen.getByLabelText(label);
  const type = (label: string, text: string) =>
    fireEvent.change(field(label), { target: { value: text } });

  it("sends notice and buffer typed within half a second in one save", async () => {
    renderScreen();
    await screen.findByTestId("weekly-rules-editor");
    type("Minimum notice (hours)", "-2.5");
    type("Buffer between bookings (minutes)", "15");
    await waitFor(() => expect(puts()).toHaveLength(1));
    expect(puts()[0].body).toEqual({ minNoticeHours: 0, bufferMinutes: 15 });
  });

  it("saves a number still waiting when the screen is left", async () => {
    const { unmount } = renderScreen();
    await screen.findByTestId("weekly-rules-editor");
    type("Duration (minutes)", "15");
    unmount();
    await waitFor(() => expect(puts()).toHaveLength(1));
    expect(puts()[0].body).toEqual({ durationMinutes: 15 });
  });

  it("refuses changes while a range is invalid, warns once, and sends them with the fix", async () => {
    renderScreen();
    await screen.findByTestId("weekly-rules-editor");
    type("Mon end time", "08:00");
    await screen.findByText("Fix the highlighted time range before this can save");
    expect(screen.getByText("End time must be after start time.")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("switch", { name: "Require full payment upfront" }));
    expect(screen.getByRole("switch", { name: "Require full payment upfront" })).toHaveAttribute(
      "aria-checked",
      "false",
    );
    expect(field("Deposit (%)")).toHaveValue(50);
    type("Mon end time", "18:00");
    await waitFor(() => expect(puts()).toHaveLength(1));
    expect(puts()[0].body).toEqual({
      weeklyRules: [
        { dayOfWeek: 0, startTime: "09:00", endTime: "17:00" },
        { dayOfWeek: 1, startTime: "09:00", endTime: "18:00" },
      ],
      selfServeDepositPercent: 50,
    });
    expect(screen.getAllByText("Fix the highlighted time range before this can save")).toHaveLength(
      1,
    );
  });

  it("lets only the latest save's answer change the screen", async () => {
    renderScreen();
    await screen.findByTestId("weekly-rules-editor");
    putDelays = [200, 10];
    fireEvent.click(screen.getByRole("switch", { name: "Sun" }));
    fireEvent.click(screen.getByRole("switch", { name: "Mon" }));
    await waitFor(() => expect(puts()).toHaveLength(2));
    // The slow first answer still had Monday on; it arrives last and must be ignored.
    await act(() => later(300, null));
    expect(screen.getByRole("switch", { name: "Mon" })).toHaveAttribute("aria-checked", "false");
    expect(screen.getByRole("switch", { name: "Sun" })).toHaveAttribute("aria-checked", "false");
  });

  it("keeps a stored zone outside the offered list as a choice", async () => {
    stored.timezone = "Asia/Tokyo";
    renderScreen();
    await screen.findByTestId("weekly-rules-editor");
    expect(field("Timezone")).toHaveValue("Asia/Tokyo");
  });

  it("without a zone the scheduling switch stays off and says why", async () => {
    stored.timezone = null;
    renderScreen();
    await screen.findByText("Set your timezone below before turning scheduling on.");
    expect(screen.getByRole("switch", { name: "Enable scheduling" })).toBeDisabled();
    fireEvent.change(field("Timezone"), { target: { value: "Europe/London" } });
    await waitFor(() =>
      expect(screen.getByRole("switch", { name: "Enable scheduling" })).toBeEnabled(),
    );
  });

  it("copies the booking link it shows, with the slug escaped", async () => {
    stored.schedulingEnabled = true;
    signedIn.shell.handle("clipboard.write_text", () => null);
    renderScreen();
    const link = await screen.findByTestId("booking-link");
    expect(link).toHaveTextContent("/studio/north%20light/book");
    fireEvent.click(screen.getByRole("button", { name: "Copy booking link" }));
    await screen.findByText("Link copied");
    const copy = signedIn.shell.calls.find((c) => c.cmd === "clipboard.write_text");
    expect(String(copy?.args.text)).toMatch(/^https?:\/\/.+\/studio\/north%20light\/book$/);
    expect(link).toHaveTextContent(String(copy?.args.text).replace(/^https?:\/\//, ""));
  });

  it("opens the setup the first time and shows the screen, still off, once it is finished", async () => {
    stored = {
      ...stored,
      hasCompletedSchedulingOnboarding: false,
      timezone: null,
      weeklyRules: [],
    };
    renderScreen();
    await screen.findByText("Set your timezone");
    expect(screen.getByRole("button", { name: "Continue" })).toBeDisabled();
    fireEvent.change(field("Timezone"), { target: { value: "Africa/Lagos" } });
    fireEvent.click(screen.getByRole("button", { name: "Continue" }));
    fireEvent.click(screen.getByRole("button", { name: "Continue" }));
    type("Duration (minutes)", "0");
    fireEvent.click(screen.getByRole("button", { name: "Continue" }));
    fireEvent.click(screen.getByRole("button", { name: "Skip for now" }));
    expect(screen.getByText("3 of 4")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Start booking clients" }));
    await screen.findByTestId("scheduling-screen");
    expect(puts()[0].body).toMatchObject({
      timezone: "Africa/Lagos",
      durationMinutes: 60,
      hasCompletedSchedulingOnboarding: true,
    });
    expect((puts()[0].body as Availability).weeklyRules).toHaveLength(7);
    expect(screen.getByRole("switch", { name: "Enable scheduling" })).toHaveAttribute(
      "aria-checked",
      "false",
    );
  });
});
