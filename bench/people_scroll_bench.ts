// The Clients list scrolled to the end in the real window over 5,000 clients and 10,000
// bookings: frame times while scrolling, against the idle page's frames in the same run.
// Run by bench/people_lists.sh under Xvfb.
import { loadavg } from "node:os";
import { launchApp } from "../tests/e2e/src/app.ts";
import { openArea } from "../tests/e2e/src/page_actions.ts";
import { control, startStudioService } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import { costPerFrame, describeCost, threadTimes } from "./frame_cost.ts";

const CLIENTS = 5000;
const BOOKINGS = 10000;
const FRAME_MS = 1000 / 60;

const p95 = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.95)];
const overFrame = (times: number[]) =>
  (100 * times.filter((t) => t > FRAME_MS).length) / times.length;

async function main() {
  const service = await startStudioService("demo");
  // Seeded before the page starts, so its first read of the clients has them all.
  await control("POST", "/seed/scale", {
    userId: "user-ana",
    clients: CLIENTS,
    bookings: BOOKINGS,
  });
  const app = await launchApp();
  try {
    await signInDirectly(app);
    await openArea(app.session, "clients", '[data-testid="people-screen"]');
    await app.session.waitUntil(
      `(() => { const tab = [...document.querySelectorAll('[role="tablist"] button, [role="tab"]')]
          .find((b) => b.textContent.trim().startsWith("Clients"));
        if (!tab) return false; tab.click(); return true; })()`,
      30_000,
    );
    await app.session.waitFor('[data-testid="client-list"]', 30_000);
    await app.session.setScriptTimeout(120_000);
    // Idle frames and scrolling frames are read apart, each with the processor time it took.
    const idleBefore = threadTimes(app.home);
    const idle = await app.session.evaluate<number[]>(`(async () => {
      const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
      const list = document.querySelector('[data-testid="client-list"]');
      // The list in: a few rows' height at least.
      const deadline = performance.now() + 60000;
      while (list.scrollHeight < 20 * 60 && performance.now() < deadline) await frame();
      const idle = []; let last = performance.now();
      for (let i = 0; i < 120; i++) { await frame(); const now = performance.now(); idle.push(now - last); last = now; }
      return idle;
    })()`);
    const scrollBefore = threadTimes(app.home);
    const result = await app.session.evaluate<{
      scroll: number[];
      rows: number;
      height: number;
    }>(`(async () => {
      const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
      const list = document.querySelector('[data-testid="client-list"]');
      // A third of a screen per frame: a fast, steady wheel.
      const step = list.clientHeight / 3;
      const scroll = []; let rows = 0; let last = performance.now();
      while (list.scrollTop + list.clientHeight < list.scrollHeight - 1 && scroll.length < 600) {
        list.scrollTop += step;
        await frame();
        const now = performance.now(); scroll.push(now - last); last = now;
        rows = Math.max(rows, list.querySelectorAll(":scope > div > div").length);
      }
      return { scroll, rows, height: list.scrollHeight };
    })()`);
    const scrollAfter = threadTimes(app.home);
    const scrollP95 = p95(result.scroll);
    // The tab lists the first page of clients with those its bookings name, not every client.
    console.log(
      `clients list scrolled over ${result.scroll.length} frames (${CLIENTS.toLocaleString("en")} clients seeded; ` +
        `the tab lists ${Math.round(result.height / 60)} rows, ${result.height} px; at most ${result.rows} rows mounted)`,
    );
    console.log(
      `frames over ${FRAME_MS.toFixed(1)} ms per 100: scrolling ${overFrame(result.scroll).toFixed(0)}, ` +
        `idle page ${overFrame(idle).toFixed(0)}`,
    );
    console.log(
      `scroll p95 frame ${scrollP95.toFixed(1)} ms (baseline idle p95 ${p95(idle).toFixed(1)} ms; ` +
        `target <= ${FRAME_MS.toFixed(1)} ms, 60 fps) -> ${scrollP95 <= FRAME_MS ? "met" : "NOT met"}`,
    );
    // Processor time per frame, the busiest threads first: the page's, the engine's compositing
    // (its software GL threads where there is no GPU), the shell's and the X server's.
    console.log(
      `processor time per frame: scrolling ${describeCost(costPerFrame(scrollBefore, scrollAfter, result.scroll.length))}; ` +
        `idle page ${describeCost(costPerFrame(idleBefore, scrollBefore, idle.length))} (load ${loadavg()[0].toFixed(1)})`,
    );
    process.exitCode = scrollP95 <= FRAME_MS ? 0 : 1;
  } finally {
    await app.close();
    await service.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
