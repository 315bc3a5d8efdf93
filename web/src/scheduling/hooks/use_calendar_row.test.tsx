import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { CALENDAR_POLL_INTERVAL_MS, CALENDAR_POLL_TIMEOUT_MS } from "../lib/calendar_sync";
import { useCalendarRow } from "./use_calendar_row";

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);

describe("a calendar row", () => {
  let signedIn: SignedIn;
  let opened: string[];
  let connectUrl: string;
  let connected: boolean;

  const reads = () => signedIn.service.count("GET", "/integrations");
  const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

  beforeEach(async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    signedIn = await signInForTest();
    opened = [];
    connected = false;
    connectUrl = "https://calendar.example.com/authorize?state=1";
    signedIn.shell.handle("opener.open_url", (args) => {
      opened.push(String(args.url));
      return null;
    });
    signedIn.service.on("GET", "/integrations/google-calendar/connect", () =>
      jsonResponse(200, { url: connectUrl }),
    );
    signedIn.service.on("GET", "/integrations", () =>
      jsonResponse(200, [
        { platform: "google_calendar", isConnected: connected, lastSyncAt: null },
      ]),
    );
    signedIn.service.on("GET", "/integrations/channels", () => jsonResponse(200, { channels: [] }));
  });
  afterEach(() => {
    vi.useRealTimers();
    signedIn.restore();
  });

  async function startConnect() {
    const hook = renderHook(() => useCalendarRow("google_calendar"), { wrapper });
    await tick(0);
    await act(() => hook.result.current.connect());
    return hook;
  }

  it("checks every 3 s until connected, counting a calendar without a switch as syncing", async () => {
    const hook = await startConnect();
    expect(opened).toEqual([connectUrl]);
    expect(hook.result.current.waiting).toBe(true);
    const before = reads();
    await tick(CALENDAR_POLL_INTERVAL_MS);
    expect(reads()).toBe(before + 1);
    connected = true;
    await tick(CALENDAR_POLL_INTERVAL_MS);
    expect(hook.result.current.waiting).toBe(false);
    expect(hook.result.current.syncOn).toBe(true);
    await tick(CALENDAR_POLL_INTERVAL_MS * 3);
    expect(reads()).toBe(before + 2);
  });

  it("gives up quietly after two minutes", async () => {
    const hook = await startConnect();
    await tick(CALENDAR_POLL_TIMEOUT_MS);
    expect(hook.result.current.waiting).toBe(false);
    const after = reads();
    await tick(CALENDAR_POLL_INTERVAL_MS * 3);
    expect(reads()).toBe(after);
  });

  it("stops checking when the row goes away", async () => {
    const hook = await startConnect();
    hook.unmount();
    const after = reads();
    await tick(CALENDAR_POLL_INTERVAL_MS * 3);
    expect(reads()).toBe(after);
  });

  it.each(["http://calendar.example.com/authorize", "file:///etc/passwd", "javascript:alert(1)"])(
    "does not open %s",
    async (url) => {
      connectUrl = url;
      const hook = await startConnect();
      expect(opened).toEqual([]);
      expect(hook.result.current.waiting).toBe(false);
    },
  );
});
