import { act, renderHook, waitFor } from "@testing-library/react";
import { useState, type ReactNode } from "react";
import type { Integration, IntegrationChannel, LeadCapture } from "../../lib";
import { jsonResponse, textResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { CONNECT_POLL_INTERVAL_MS, CONNECT_POLL_TIMEOUT_MS } from "../lib/lead_channels";
import type { HomeData } from "./use_home_data";
import { useLeadChannels } from "./use_lead_channels";

const whatsapp = (isConnected: boolean): Integration => ({
  platform: "whatsapp",
  isConnected,
  platformHandle: isConnected ? "+351 910" : null,
});

// The home page's state for the channels, as the page holds it.
function useChannels(initial: Integration[]) {
  const [integrations, setIntegrations] = useState<Integration[]>(initial);
  const [channels, setChannels] = useState<IntegrationChannel[]>([]);
  const [leadCapture, setLeadCapture] = useState<LeadCapture | null>(null);
  const data = {
    integrations,
    setIntegrations,
    channels,
    setChannels,
    leadCapture,
    setLeadCapture,
  } as unknown as HomeData;
  return { data, actions: useLeadChannels(data) };
}

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);

describe("connecting a messaging channel", () => {
  let signedIn: SignedIn;
  let connectedAt = Infinity;
  let checks = 0;
  let opened: string[];

  beforeEach(async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    signedIn = await signInForTest();
    opened = [];
    checks = 0;
    connectedAt = Infinity;
    signedIn.shell.handle("opener.open_url", (args) => {
      opened.push(String(args.url));
      return null;
    });
    signedIn.service.on("GET", "/integrations/whatsapp/connect", () =>
      jsonResponse(200, { url: "https://connect.test/whatsapp" }),
    );
    signedIn.service.on("GET", "/integrations", () => {
      checks += 1;
      if (checks === 2) return textResponse(503, "busy");
      return jsonResponse(200, [whatsapp(checks >= connectedAt)]);
    });
  });
  afterEach(() => {
    vi.useRealTimers();
    signedIn.restore();
  });

  async function connect() {
    const hook = renderHook(() => useChannels([whatsapp(false)]), { wrapper });
    await act(() => hook.result.current.actions.connect("whatsapp"));
    expect(opened).toEqual(["https://connect.test/whatsapp"]);
    expect(hook.result.current.actions.polling.whatsapp).toBe(true);
    return hook;
  }
  const tick = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

  it("checks every 3 s, ignores a failed check, and stops when the service sees the account", async () => {
    connectedAt = 3;
    const hook = await connect();
    await tick(CONNECT_POLL_INTERVAL_MS);
    expect(checks).toBe(1);
    await tick(CONNECT_POLL_INTERVAL_MS);
    expect(checks).toBe(2);
    expect(hook.result.current.actions.polling.whatsapp).toBe(true);
    await tick(CONNECT_POLL_INTERVAL_MS);
    await waitFor(() => expect(hook.result.current.actions.polling.whatsapp).toBe(false));
    expect(hook.result.current.data.integrations[0].isConnected).toBe(true);
    expect(document.body.textContent).toContain("WhatsApp connected");
    await tick(CONNECT_POLL_INTERVAL_MS * 3);
    expect(checks).toBe(3);
  });

  it("gives up after 120 s, and opening the link again restarts the window", async () => {
    const hook = await connect();
    await tick(100_000);
    await act(() => hook.result.current.actions.connect("whatsapp"));
    await tick(CONNECT_POLL_TIMEOUT_MS - 100_000 + CONNECT_POLL_INTERVAL_MS);
    expect(hook.result.current.actions.polling.whatsapp).toBe(true);
    await tick(100_000);
    expect(hook.result.current.actions.polling.whatsapp).toBe(false);
    const stopped = checks;
    await tick(CONNECT_POLL_INTERVAL_MS * 5);
    expect(checks).toBe(stopped);
  });

  it("stops checking when the page closes", async () => {
    const hook = await connect();
    hook.unmount();
    await tick(CONNECT_POLL_INTERVAL_MS * 5);
    expect(checks).toBe(0);
  });
});

describe("disconnecting while a connect check is out", () => {
  let signedIn: SignedIn;
  afterEach(() => {
    vi.useRealTimers();
    signedIn.restore();
  });

  it("keeps the channel disconnected when the check's older answer lands afterwards", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    signedIn = await signInForTest();
    signedIn.shell.handle("opener.open_url", () => null);
    signedIn.service.on("GET", "/integrations/whatsapp/connect", () =>
      jsonResponse(200, { url: "https://connect.test/whatsapp" }),
    );
    // The service read the account as connected, but its answer is held back.
    let answerCheck!: () => void;
    let checkRead!: () => void;
    const checkAnswerRead = new Promise<void>((resolve) => (checkRead = resolve));
    signedIn.service.on(
      "GET",
      "/integrations",
      () =>
        new Promise((answer) => {
          const response = jsonResponse(200, [whatsapp(true)]);
          const read = response.text.bind(response);
          response.text = () => read().finally(checkRead);
          answerCheck = () => answer(response);
        }),
    );
    signedIn.service.on("POST", "/integrations/whatsapp/disconnect", () => jsonResponse(200, {}));
    const hook = renderHook(() => useChannels([whatsapp(true)]), { wrapper });
    await act(() => hook.result.current.actions.connect("whatsapp"));
    await act(() => vi.advanceTimersByTimeAsync(CONNECT_POLL_INTERVAL_MS));
    await waitFor(() => expect(signedIn.service.count("GET", "/integrations")).toBe(1));

    await act(() => hook.result.current.actions.disconnect("whatsapp"));
    expect(hook.result.current.data.integrations[0].isConnected).toBe(false);
    await act(async () => {
      answerCheck();
      await checkAnswerRead;
      // What the page does with a read answer runs before the next task.
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(hook.result.current.data.integrations[0].isConnected).toBe(false);
    expect(hook.result.current.actions.polling.whatsapp).toBe(false);
    expect(document.body.textContent).not.toContain("WhatsApp connected");
  });
});
