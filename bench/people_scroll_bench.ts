// The Clients list scrolled to the end in the real window over 5,000 clients and 10,000
// bookings: frame times while scrolling, against the idle page's frames in the same run, and
// against two more baselines from the same run: the same list scrolled with its rows hidden
// (what scrolling costs the window without the rows' drawing) and the smallest painted frame (a
// 10 px square changing colour each frame: what any drawn frame costs in this window). Beside
// them, figures that do not depend on the machine's load: the list's draws and rows drawn per
// scroll step, from the list's own measures, and the page's script time per step.
// Run by bench/people_lists.sh under Xvfb; the machine's load is printed with the figures.
import { launchApp } from "../tests/e2e/src/app.ts";
import { openArea } from "../tests/e2e/src/page_actions.ts";
import { control, startStudioService } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import { describeLimit, pageClockTick, readingLimit } from "./frame_clock.ts";
import { costPerFrame, describeCost, threadTimes } from "./frame_cost.ts";
import {
  FRAME_WORK_HELPERS,
  frameVerdict,
  loadLine,
  p95,
  printLoad,
  verdict,
} from "./verdict.ts";

const CLIENTS = 5000;
const BOOKINGS = 10000;
const FRAME_MS = 1000 / 60;
/** Passes of each kind, taken in turn so that changes of load fall on all of them alike. */
const PASSES = 3;
const LIST_DRAWN = "client list drawn";

/** Frames per 100 whose reading is over the frame's limit as the page's clock reads it. */
const overFrame = (times: number[], limit: number) =>
  (100 * times.filter((t) => t > limit).length) / times.length;
const load = () => loadLine("now");

interface Pass {
  frames: number[];
  /** The page's own work in each frame. */
  work: number[];
  /** Rows in the page, at most. */
  mounted: number;
  /** The list's draws and the rows they drew, from its measures. */
  draws: number;
  rows: number;
  /** The list's own draws, script time in ms. */
  drawMs: number;
  /** The scroll events' handling (the list's listener and the draw it makes), ms. */
  handlingMs: number;
  height: number;
}

// Page helpers: the next frame, and the list's measures since the last call.
const HELPERS = `${FRAME_WORK_HELPERS}
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const list = document.querySelector('[data-testid="client-list"]');
  if (!window.__listDraws) {
    window.__listDraws = [];
    window.__listObserver = new PerformanceObserver((l) => window.__listDraws.push(...l.getEntries()));
    window.__listObserver.observe({ type: "measure" });
  }
  const takeDraws = () => {
    const entries = [...window.__listDraws, ...window.__listObserver.takeRecords()]
      .filter((e) => e.name === ${JSON.stringify(LIST_DRAWN)});
    window.__listDraws = [];
    return { draws: entries.length, ms: entries.reduce((sum, e) => sum + e.duration, 0),
      rows: entries.reduce((sum, e) => sum + (e.detail?.rows ?? 0), 0) };
  };
`;

async function main() {
  printLoad("at start");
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
    const idleBefore = threadTimes(app.home);
    const idle = await app.session.evaluate<number[]>(`(async () => { ${HELPERS}
      // The list in: a few rows' height at least, and its search texts built.
      const deadline = performance.now() + 60000;
      while (list.scrollHeight < 20 * 60 && performance.now() < deadline) await frame();
      for (let i = 0; i < 30; i++) await frame();
      return idleFrameTimes(120);
    })()`);

    // A third of a screen per frame, top to end: a fast, steady wheel. With `hidden`, the rows
    // are in the page and drawn by the list as usual, but not painted.
    const scrollPass = (hidden: boolean) =>
      app.session.evaluate<Pass>(
        `(async (hidden) => { ${HELPERS}
        const style = document.createElement("style");
        if (hidden) style.textContent = '[data-testid="client-list"] > div > div { visibility: hidden; }';
        document.head.append(style);
        list.scrollTop = 0;
        for (let i = 0; i < 20; i++) await frame();
        takeDraws();
        // The scroll events' handling: from the first listener (the document's, capturing) to the
        // last (this one, added after the list's own).
        let started = 0, handlingMs = 0;
        const first = () => { started = performance.now(); };
        const last_ = () => { handlingMs += performance.now() - started; };
        document.addEventListener("scroll", first, { capture: true, passive: true });
        list.addEventListener("scroll", last_, { passive: true });
        const step = list.clientHeight / 3;
        const frames = [], work = []; let mounted = 0, last = performance.now();
        while (list.scrollTop + list.clientHeight < list.scrollHeight - 1 && frames.length < 600) {
          const painted = await workedFrame(() => { list.scrollTop += step; });
          frames.push(painted.at - last); work.push(painted.work); last = painted.at;
          mounted = Math.max(mounted, list.querySelectorAll(":scope > div > div").length);
        }
        document.removeEventListener("scroll", first, { capture: true });
        list.removeEventListener("scroll", last_);
        const drawn = takeDraws();
        style.remove();
        return { frames, work, mounted, draws: drawn.draws, rows: drawn.rows, drawMs: drawn.ms, handlingMs,
          height: list.scrollHeight };
      })(arguments[0])`,
        hidden,
      );
    // The smallest painted frame: a 10 px square changes colour, nothing else moves.
    const paintPass = () =>
      app.session.evaluate<number[]>(`(async () => { ${HELPERS}
        const square = document.createElement("div");
        square.style.cssText = "position:fixed;right:4px;bottom:4px;width:10px;height:10px;z-index:1";
        document.body.append(square);
        for (let i = 0; i < 5; i++) await frame();
        const frames = []; let last = performance.now();
        for (let i = 0; i < 48; i++) {
          square.style.backgroundColor = i % 2 ? "#7c7c7c" : "#838383";
          await frame();
          const now = performance.now(); frames.push(now - last); last = now;
        }
        square.remove();
        return frames;
      })()`);

    const shown: Pass[] = [];
    const hidden: Pass[] = [];
    const painted: number[] = [];
    const idleAfter = threadTimes(app.home);
    let scrollCost = "";
    for (let pass = 0; pass < PASSES; pass += 1) {
      const before = threadTimes(app.home);
      shown.push(await scrollPass(false));
      // Processor time of the first pass only: the passes between would be counted too.
      if (pass === 0)
        scrollCost = describeCost(
          costPerFrame(before, threadTimes(app.home), shown[0].frames.length),
        );
      hidden.push(await scrollPass(true));
      painted.push(...(await paintPass()));
    }

    const frames = (passes: Pass[]) => passes.flatMap((pass) => pass.frames);
    const scroll = frames(shown);
    const steps = scroll.length;
    const sum = (key: "draws" | "rows" | "drawMs" | "handlingMs") =>
      shown.reduce((total, pass) => total + pass[key], 0);
    const mounted = Math.max(...shown.map((pass) => pass.mounted));
    const height = shown[0].height;
    const scrollP95 = p95(scroll);
    const tick = await pageClockTick(app.session);
    const frameLimit = readingLimit(FRAME_MS, tick);
    const pageMs = sum("handlingMs") / steps;

    console.log(
      `clients list scrolled to the end ${PASSES} times, ${steps} frames (${CLIENTS.toLocaleString("en")} clients seeded; ` +
        `the tab lists ${Math.round(height / 60)} rows, ${height} px; at most ${mounted} rows mounted); ${load()}`,
    );
    console.log(
      `per scroll step: ${(sum("draws") / steps).toFixed(2)} list draws, ${(sum("rows") / steps).toFixed(1)} rows drawn ` +
        `(of ${mounted} mounted: rows already in the page are not drawn again)`,
    );
    const drawMs = sum("drawMs") / steps;
    console.log(
      `per scroll step, the page's own script: the list's draws ${drawMs.toFixed(1)} ms ` +
        `(target <= ${FRAME_MS.toFixed(1)} ms) -> ${verdict(drawMs <= FRAME_MS, ["met", "NOT met"])}; ` +
        `the scroll events' own handling (the list's listener, with the draws made in it) ${pageMs.toFixed(1)} ms`,
    );
    console.log(
      `frames over ${frameLimit.toFixed(1)} ms per 100: scrolling ${overFrame(scroll, frameLimit).toFixed(0)}, ` +
        `rows hidden ${overFrame(frames(hidden), frameLimit).toFixed(0)}, ` +
        `smallest painted frame ${overFrame(painted, frameLimit).toFixed(0)}, idle page ${overFrame(idle, frameLimit).toFixed(0)}`,
    );
    console.log(
      `baselines, p95 frame: the list scrolled with its rows hidden ${p95(frames(hidden)).toFixed(1)} ms, ` +
        `smallest painted frame ${p95(painted).toFixed(1)} ms, idle page ${p95(idle).toFixed(1)} ms`,
    );
    console.log(
      `scroll p95 frame ${scrollP95.toFixed(1)} ms (rows' share over the hidden-rows baseline ` +
        `${(scrollP95 - p95(frames(hidden))).toFixed(1)} ms; on a GPU-backed display the target ` +
        `is ${describeLimit(Number(FRAME_MS.toFixed(1)), tick)}, 60 fps)`,
    );
    const met = frameVerdict("clients list scrolled", {
      frames: scroll,
      work: shown.flatMap((pass) => pass.work),
      idle,
    });
    // Processor time per frame, the busiest threads first: the page's, the engine's compositing
    // (its software GL threads where there is no GPU), the shell's and the X server's.
    console.log(
      `processor time per frame: scrolling ${scrollCost}; idle page ` +
        `${describeCost(costPerFrame(idleBefore, idleAfter, idle.length))}`,
    );
    printLoad("at end");
    process.exitCode = met ? 0 : 1;
  } finally {
    await app.close();
    await service.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
