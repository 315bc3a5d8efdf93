import { act, render, screen } from "@testing-library/react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { CalendarSyncRow } from "./calendar_sync_card";

describe("a connected calendar's row", () => {
  let signedIn: SignedIn;

  beforeEach(async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    signedIn = await signInForTest();
    const lastSyncAt = new Date(Date.now() - 10_000).toISOString();
    signedIn.service.on("GET", "/integrations", () =>
      jsonResponse(200, [{ platform: "google_calendar", isConnected: true, lastSyncAt }]),
    );
    signedIn.service.on("GET", "/integrations/channels", () =>
      jsonResponse(200, { channels: [{ platform: "google_calendar", enabled: true }] }),
    );
  });
  afterEach(() => {
    vi.useRealTimers();
    signedIn.restore();
  });

  it("keeps its sync age current while it stays open", async () => {
    render(
      <ToastProvider>
        <CalendarSyncRow platform="google_calendar" />
      </ToastProvider>,
    );
    const status = await screen.findByText("Connected · synced just now");
    const reads = signedIn.service.count("GET", "/integrations");
    await act(() => vi.advanceTimersByTimeAsync(150_000));
    expect(status).toHaveTextContent("Connected · synced 3m ago");
    // The age moved on by the clock alone, not by asking the service again.
    expect(signedIn.service.count("GET", "/integrations")).toBe(reads);
  });
});
