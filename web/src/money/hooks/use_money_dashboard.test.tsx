import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { clearQueryCache, peekMoneyDashboard, saveAuthTokens } from "../../lib";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import {
  installFakeFetch,
  jsonResponse,
  tokenExpiringIn,
  type FakeFetch,
} from "../../lib/testing/fake_fetch";
import { ToastProvider } from "../../ui";
import { moneyPeriod } from "../lib/periods";
import { useMoneyDashboard } from "./use_money_dashboard";

let shell: FakeShell;
let service: FakeFetch;
beforeEach(async () => {
  clearQueryCache();
  shell = installFakeShell();
  service = installFakeFetch();
  await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
});
afterEach(() => {
  vi.unstubAllGlobals();
  shell.restore();
});

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);
const now = new Date(2025, 2, 31);

describe("useMoneyDashboard", () => {
  it("never shows a late answer under the period chosen after it", async () => {
    const answers = new Map<string, (r: Response) => void>();
    service.on(
      "GET",
      "/money/dashboard",
      (request) =>
        new Promise<Response>((resolve) =>
          answers.set(new URL(request.url).searchParams.get("from") ?? "", resolve),
        ),
    );
    const sixMonths = moneyPeriod("6m", undefined, undefined, now);
    const thisMonth = moneyPeriod("this_month", undefined, undefined, now);
    const { result, rerender } = renderHook(({ period }) => useMoneyDashboard(period, false), {
      wrapper,
      initialProps: { period: sixMonths },
    });
    await waitFor(() => expect(answers.has(sixMonths.from)).toBe(true));
    rerender({ period: thisMonth });
    await waitFor(() => expect(answers.has(thisMonth.from)).toBe(true));
    await act(async () =>
      answers.get(thisMonth.from)?.(jsonResponse(200, { rangeCollected: 300 })),
    );
    await waitFor(() => expect(result.current.dashboard?.rangeCollected).toBe(300));
    await act(async () =>
      answers.get(sixMonths.from)?.(jsonResponse(200, { rangeCollected: 9000 })),
    );
    // The late answer is kept for its own period, never shown under this one.
    await waitFor(() => expect(peekMoneyDashboard(sixMonths.from, sixMonths.to)).toBeDefined());
    expect(result.current.dashboard?.rangeCollected).toBe(300);
    expect(result.current.firstLoad).toBe(false);
  }, 20_000);
});
