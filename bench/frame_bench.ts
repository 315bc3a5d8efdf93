// Measures the main window's frame in the real window on the demo data: from the signed-in
// session until the frame with its sidebar is painted, and a studio switch until the new frame is
// painted. Baseline from the same run: the page's own load (DOMContentLoaded) for the start, and
// one painted animation frame for the switch. Run by bench/frame.sh under Xvfb.
import { launchApp } from "../tests/e2e/src/app.ts";
import { startStudioService } from "../tests/e2e/src/service.ts";
import { reload, storeSession } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { printLoad, verdict } from "./verdict.ts";

const RUNS = 5;
const START_TARGET_MS = 300;
const SWITCH_TARGET_MS = 600;
const MARK = "nobra:frame-painted";

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[values.length >> 1];
const fmt = (ms: number) => `${ms.toFixed(0)} ms`;

function marks(session: Session): Promise<number[]> {
  return session.execute<number[]>(
    `return performance.getEntriesByName(${JSON.stringify(MARK)}).map((m) => m.startTime);`,
  );
}

async function startRun(session: Session) {
  await reload({ session } as Parameters<typeof reload>[0]);
  await session.waitUntil(
    `performance.getEntriesByName(${JSON.stringify(MARK)}).length > 0`,
    20_000,
  );
  const [painted] = await marks(session);
  const [ready] = await session.execute<number[]>(
    `return performance.getEntriesByName("nobra:session-ready").map((m) => m.startTime);`,
  );
  const loaded = await session.execute<number>(
    `return performance.getEntriesByType("navigation")[0]?.domContentLoadedEventEnd ?? 0;`,
  );
  return { painted: painted - ready, loaded, fromLoad: painted };
}

/** Clicks a studio in the switcher from inside the page and times until the new frame paints. */
async function switchRun(session: Session, workspaceId: string) {
  const before = (await marks(session)).length;
  await session.execute(
    `document.querySelector('[data-testid="workspace-switcher"]').click();`,
  );
  await session.waitFor(`[data-testid="workspace-option-${workspaceId}"]`);
  const clicked = await session.execute<number>(
    `const t = performance.now();
     document.querySelector('[data-testid="workspace-option-${workspaceId}"]').click();
     return t;`,
  );
  await session.waitUntil(
    `performance.getEntriesByName(${JSON.stringify(MARK)}).length > ${before}`,
    20_000,
  );
  const painted = (await marks(session))[before];
  const frameMs = await session.evaluate<number>(
    `new Promise((r) => { const t = performance.now(); requestAnimationFrame(() => requestAnimationFrame(() => r(performance.now() - t))); })`,
  );
  return { switchMs: painted - clicked, frameMs };
}

async function main() {
  printLoad("at start");
  const service = await startStudioService("demo");
  const app = await launchApp();
  try {
    await storeSession(app);
    const starts: number[] = [];
    const loads: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      const { painted, loaded, fromLoad } = await startRun(app.session);
      starts.push(painted);
      loads.push(loaded);
      console.log(
        `start run ${run + 1}: session to frame painted ${fmt(painted)} ` +
          `(page loaded ${fmt(loaded)}, painted ${fmt(fromLoad)} after navigation)`,
      );
    }
    await app.session.waitFor('[data-testid="workspace-switcher"]', 20_000);
    const switches: number[] = [];
    const frames: number[] = [];
    const studios = await app.session.execute<string[]>(
      `document.querySelector('[data-testid="workspace-switcher"]').click();
       const ids = [...document.querySelectorAll('[data-testid^="workspace-option-"]')]
         .map((b) => b.dataset.testid.slice("workspace-option-".length));
       document.querySelector('[data-testid="workspace-switcher"]').click();
       return ids;`,
    );
    const other = studios.find((id) => id !== "own") ?? "own";
    for (let run = 0; run < RUNS * 2; run++) {
      const { switchMs, frameMs } = await switchRun(
        app.session,
        run % 2 === 0 ? other : "own",
      );
      switches.push(switchMs);
      frames.push(frameMs);
      console.log(
        `switch run ${run + 1}: new frame painted ${fmt(switchMs)} (one painted frame ${fmt(frameMs)})`,
      );
    }
    const start = median(starts);
    const switched = median(switches);
    console.log(
      `signed-in session to frame: median ${fmt(start)}, baseline page load ${fmt(median(loads))}, ` +
        `ratio ${(start / Math.max(1, median(loads))).toFixed(2)}; target ${START_TARGET_MS} ms: ` +
        verdict(start <= START_TARGET_MS, ["met", "MISSED"]),
    );
    console.log(
      `studio switch: median ${fmt(switched)}, baseline one painted frame ${fmt(median(frames))}; ` +
        `target ${SWITCH_TARGET_MS} ms: ${verdict(switched <= SWITCH_TARGET_MS, ["met", "MISSED"])}`,
    );
  } finally {
    printLoad("at end");
    await app.close();
    await service.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
