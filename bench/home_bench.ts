// Measures opening Home in the real window on the demo data: cold, on a fresh page whose caches
// are empty (from the dashboard's first render until it is painted with every section in place),
// and warm, from a press on Home in the sidebar after a visit to Money until the same paint.
// Baseline from the same run: one painted animation frame. Run by bench/home.sh under Xvfb.
import { launchApp } from "../tests/e2e/src/app.ts";
import { startStudioService } from "../tests/e2e/src/service.ts";
import { reload, storeSession } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { printLoad, verdict } from "./verdict.ts";

const RUNS = 5;
const WARM_TARGET_MS = 100;
const COLD_TARGET_MS = 500;
const OPENED = "nobra:home-opened";
const COMPLETE = "nobra:home-complete";

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[values.length >> 1];
const fmt = (ms: number) => `${ms.toFixed(0)} ms`;

const lastMark = (session: Session, name: string) =>
  session.execute<number>(
    `const marks = performance.getEntriesByName(${JSON.stringify(name)});
     return marks.length ? marks[marks.length - 1].startTime : -1;`,
  );

const oneFrame = (session: Session) =>
  session.evaluate<number>(
    `new Promise((r) => { const t = performance.now(); requestAnimationFrame(() => requestAnimationFrame(() => r(performance.now() - t))); })`,
  );

/** A fresh page: Home opens as the frame's first area with nothing cached. */
async function coldRun(session: Session): Promise<number> {
  await reload({ session } as Parameters<typeof reload>[0]);
  await session.waitUntil(
    `performance.getEntriesByName(${JSON.stringify(COMPLETE)}).length > 0`,
    20_000,
  );
  return (await lastMark(session, COMPLETE)) - (await lastMark(session, OPENED));
}

/** Money first, then a press on Home: everything Home shows is in the caches. */
async function warmRun(session: Session): Promise<number> {
  await session.execute(
    `document.querySelector('[data-testid="sidebar-money"]').click()`,
  );
  await session.waitFor('[data-testid="area-money"]', 20_000);
  const before = await session.execute<number>(
    `return performance.getEntriesByName(${JSON.stringify(COMPLETE)}).length`,
  );
  const pressed = await session.execute<number>(
    `const t = performance.now();
     document.querySelector('[data-testid="sidebar-home"]').click();
     return t;`,
  );
  await session.waitUntil(
    `performance.getEntriesByName(${JSON.stringify(COMPLETE)}).length > ${before}`,
    20_000,
  );
  return (await lastMark(session, COMPLETE)) - pressed;
}

async function main() {
  printLoad("at start");
  const service = await startStudioService("demo");
  const app = await launchApp();
  try {
    await storeSession(app);
    await reload(app);
    await app.session.waitFor('[data-testid="home-dashboard"]', 30_000);
    const colds: number[] = [];
    const warms: number[] = [];
    const frames: number[] = [];
    for (let run = 0; run < RUNS; run++) {
      colds.push(await coldRun(app.session));
      warms.push(await warmRun(app.session));
      frames.push(await oneFrame(app.session));
      console.log(
        `run ${run + 1}: cold ${fmt(colds[run])}, warm ${fmt(warms[run])} (one painted frame ${fmt(frames[run])})`,
      );
    }
    const frame = median(frames);
    const cold = median(colds);
    const warm = median(warms);
    console.log(
      `Home cold to complete paint: median ${fmt(cold)}, baseline one painted frame ${fmt(frame)}, ` +
        `ratio ${(cold / Math.max(1, frame)).toFixed(1)}; target ${COLD_TARGET_MS} ms: ` +
        verdict(cold <= COLD_TARGET_MS, ["met", "MISSED"]),
    );
    console.log(
      `Home warm to complete paint: median ${fmt(warm)}, baseline one painted frame ${fmt(frame)}, ` +
        `ratio ${(warm / Math.max(1, frame)).toFixed(1)}; target ${WARM_TARGET_MS} ms: ` +
        verdict(warm <= WARM_TARGET_MS, ["met", "MISSED"]),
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
