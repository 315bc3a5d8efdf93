// The scheduling screen against the local studio service, in three figures:
// - a switch's save: from the click to its request leaving, against a bare call of the same
//   endpoint made the same way (the baseline); target ≤ 50 ms at the 95th percentile;
// - a number field's save: from the keystroke to its request leaving, against the switch's
//   (the baseline); target 500 ms ± 50 for every one;
// - a calendar row waiting for its connection: one pair of reads every 3 s, none after 120 s.
// Run by bench/scheduling.sh. Exits non-zero when a target is missed.
import { webRequire } from "./page_dom";
import { performance } from "node:perf_hooks";
import { startLiveService } from "../web/src/lib/testing/live_service";
import { updateAvailability } from "../web/src/lib/api/scheduling";
import { ToastProvider } from "../web/src/ui/components/toast/toast_provider";
import { SchedulingScreen } from "../web/src/scheduling/components/scheduling_screen";
import { CalendarSyncRow } from "../web/src/scheduling/components/calendar_sync_card";
import { median, missed, p95, printLoad, verdict } from "./verdict.ts";

const { createElement } = webRequire("react") as typeof import("react");
const { fireEvent, render, waitFor } = webRequire(
  "@testing-library/react",
) as typeof import("@testing-library/react");

const SWITCHES = 20;
const NUMBERS = 10;
const sleep = (ms: number) =>
  new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));

interface Leaving {
  method: string;
  path: string;
  at: number;
}

/** Notes when each request to the service leaves the page. */
function watchRequests(): Leaving[] {
  const leaving: Leaving[] = [];
  const live = globalThis.fetch;
  globalThis.fetch = (input: RequestInfo | URL, init: RequestInit = {}) => {
    const url = String(input instanceof Request ? input.url : input);
    const path = new URL(url).pathname.replace(/^.*\/api/, "");
    leaving.push({
      method: (init.method ?? "GET").toUpperCase(),
      path,
      at: performance.now(),
    });
    // The service here listens on a port of its own, which the page's address check does not
    // know: the connect page is the provider's, as in a release build.
    if (path.endsWith("/connect")) {
      const page = {
        url: "https://calendar.example.com/authorize?state=bench",
      };
      return Promise.resolve(Response.json(page));
    }
    return live(input, init);
  };
  return leaving;
}

const line = (
  what: string,
  figure: string,
  baseline: string,
  target: string,
  ok: boolean,
) =>
  console.log(
    `${what.padEnd(44)} ${figure.padStart(10)}   baseline ${baseline.padEnd(12)} target ${target} ${verdict(ok, ["ok", "MISSED"])}`,
  );

async function nextPut(leaving: Leaving[], from: number): Promise<Leaving> {
  return waitFor(
    () => {
      const found = leaving.slice(from).find((r) => r.method === "PUT");
      if (!found) throw new Error("no save yet");
      return found;
    },
    { timeout: 5_000, interval: 1 },
  );
}

async function saves(leaving: Leaving[]) {
  const view = render(
    createElement(ToastProvider, null, createElement(SchedulingScreen)),
  );
  await waitFor(
    () => {
      if (!view.container.querySelector('[data-testid="weekly-rules-editor"]'))
        throw new Error("not loaded");
    },
    { timeout: 10_000 },
  );
  const sunday = () =>
    view.container.querySelector<HTMLElement>(
      '[role="switch"][aria-label="Sun"]',
    )!;
  const notice = () => view.getByLabelText("Minimum notice (hours)");

  const bare: number[] = [];
  for (let i = 0; i < SWITCHES; i++) {
    const from = leaving.length;
    const start = performance.now();
    const call = updateAvailability({ bufferMinutes: i });
    bare.push((await nextPut(leaving, from)).at - start);
    await call;
  }

  const switches: number[] = [];
  for (let i = 0; i < SWITCHES; i++) {
    const from = leaving.length;
    const start = performance.now();
    fireEvent.click(sunday());
    switches.push((await nextPut(leaving, from)).at - start);
    await sleep(100);
  }

  const waits: number[] = [];
  for (let i = 0; i < NUMBERS; i++) {
    const from = leaving.length;
    const start = performance.now();
    fireEvent.change(notice(), { target: { value: String(10 + i) } });
    waits.push((await nextPut(leaving, from)).at - start);
    await sleep(100);
  }
  view.unmount();

  const switchOk = p95(switches) <= 50;
  line(
    "switch click to request, p95",
    `${p95(switches).toFixed(1)} ms`,
    `${p95(bare).toFixed(1)} ms`,
    "≤ 50 ms",
    switchOk,
  );
  const worst = Math.max(...waits.map((w) => Math.abs(w - 500)));
  const waitOk = worst <= 50;
  line(
    "number keystroke to request, median",
    `${median(waits).toFixed(1)} ms`,
    `${median(switches).toFixed(1)} ms`,
    `500 ± 50 ms (worst off by ${worst.toFixed(1)})`,
    waitOk,
  );
  return [switchOk, waitOk];
}

async function polling(
  leaving: Leaving[],
  service: Awaited<ReturnType<typeof startLiveService>>,
) {
  service.shell.handle("opener.open_url", () => null);
  const view = render(
    createElement(
      ToastProvider,
      null,
      createElement(CalendarSyncRow, { platform: "google_calendar" }),
    ),
  );
  const connect = await waitFor(
    () => view.getByRole("button", { name: "Connect" }),
    {
      timeout: 10_000,
    },
  );
  await sleep(200);
  fireEvent.click(connect);
  await waitFor(() => view.getByRole("button", { name: "Check now" }), {
    timeout: 10_000,
  });
  const start = performance.now();
  const from = leaving.length;
  await sleep(125_000);
  const reads = leaving.slice(from).filter((r) => r.path === "/integrations");
  const pairs = leaving
    .slice(from)
    .filter((r) => r.path === "/integrations/channels");
  const times = reads.map((r) => r.at - start);
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  const last = times.at(-1) ?? 0;
  const waitingEnded = view.queryByRole("button", { name: "Connect" }) !== null;
  view.unmount();
  const ok =
    reads.length === pairs.length &&
    reads.length >= 39 &&
    reads.length <= 40 &&
    Math.abs(median(gaps) - 3_000) <= 50 &&
    last <= 120_050 &&
    waitingEnded;
  line(
    "calendar checks while waiting (pairs)",
    `${reads.length}`,
    `${pairs.length} channels`,
    "one pair / 3 s",
    ok,
  );
  console.log(
    `  median gap ${median(gaps).toFixed(1)} ms, last check at ${(last / 1000).toFixed(2)} s, ` +
      `waiting ended: ${waitingEnded}`,
  );
  return ok;
}

async function main() {
  printLoad("at start");
  const service = await startLiveService();
  await service.reset();
  const leaving = watchRequests();
  const results = [...(await saves(leaving)), await polling(leaving, service)];
  await service.stop();
  printLoad("at end");
  process.exit(results.some((ok) => missed(ok)) ? 1 : 0);
}

void main();
