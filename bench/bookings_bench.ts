// The Bookings screen in the real window with 5,000 bookings: the board's first paint cold and
// from the cache, frame times while a card is dragged across the board, the paint after each
// keystroke in the search, and the schedule's month switch uncached and cached. Each figure is
// printed beside a baseline from the same run: the same step over the demo studio's few bookings
// before the 5,000 are seeded, or idle frames of the same page.
// Run by bench/bookings.sh under Xvfb. Exits non-zero when a target is missed.
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchApp, type RunningApp } from "../tests/e2e/src/app.ts";
import { SERVICE_PORT, control } from "../tests/e2e/src/service.ts";
import { reload, signInDirectly } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { startService } from "../tests/service/src/service.ts";
import { describeLimit, readingLimit } from "./frame_clock.ts";
import { costPerFrame, describeCost, threadTimes } from "./frame_cost.ts";
import {
  FRAME_WORK_HELPERS,
  frameVerdict,
  median,
  missed,
  printLoad,
  verdict,
} from "./verdict.ts";

const BOOKINGS = 5000;
const BOARD = '[data-testid="pipeline-board"]';
const CARD = '[data-testid="pipeline-card"]';
// The Bookings area's place in the sidebar.
const BOOKINGS_AREA = '[data-testid="sidebar-collaboration"]';
const OTHER_AREA = '[data-testid="sidebar-selections"]';

// Page helpers: the next painted frame, a wait checked once per frame, a button by its label.
const HELPERS = `
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const until = async (test, ms = 60000) => {
    const end = performance.now() + ms;
    while (!test()) {
      if (performance.now() > end) throw new Error("timed out in the page: " + test);
      await frame();
    }
    await frame();
  };
  const button = (label) => [...document.querySelectorAll("button")]
    .find((b) => b.textContent.trim() === label || b.getAttribute("aria-label") === label);
`;

const inPage = <T>(session: Session, body: string, ...args: unknown[]) =>
  session.evaluate<T>(
    `(async () => { ${HELPERS} ${FRAME_WORK_HELPERS} ${body} })()`,
    ...args,
  );

let failures = 0;

/** One figure against its target; `tick` is the page clock's when the figure is read on it. */
function line(
  name: string,
  ms: number,
  baseline: string,
  target: number,
  tick = 0,
) {
  const ok = ms <= readingLimit(target, tick);
  if (missed(ok)) failures += 1;
  const limit = describeLimit(target, tick).replace("<=", "≤");
  console.log(
    `${name.padEnd(44)} ${ms.toFixed(1).padStart(7)} ms  ${baseline.padEnd(30)} target ${limit} ${verdict(ok, ["ok", "MISSED"])}`,
  );
}

/** Leaves Bookings for another area, so the next press mounts the board anew. */
const leaveBookings = (session: Session) =>
  inPage(
    session,
    `document.querySelector('${OTHER_AREA}').click();
     await until(() => !document.querySelector('${BOARD}'));`,
  );

interface BoardPaint {
  /** From pressing Bookings in the sidebar to the board's first cards painted. */
  paint: number;
  /**
   * The page's own work inside the press: React draws the screen and the board within the click
   * event, so this is render, commit and the layout the board's lists measure, without the wait
   * for a frame.
   */
  script: number;
  /** Cards drawn on the board (the columns draw only the cards in view). */
  cards: number;
}

/** Pressing Bookings in the sidebar until the board's first cards are painted. */
const boardPaintMs = (session: Session) =>
  inPage<BoardPaint>(
    session,
    `const t = performance.now();
     document.querySelector('${BOOKINGS_AREA}').click();
     const script = performance.now() - t;
     await until(() => document.querySelector('${BOARD} ${CARD}'));
     return { paint: performance.now() - t, script,
       cards: document.querySelectorAll('${BOARD} ${CARD}').length };`,
  );

/** The board cold (after a page start, nothing cached) and then from the cache. */
async function boardPaint(
  app: RunningApp,
): Promise<{ cold: BoardPaint; cached: BoardPaint }> {
  const { session } = app;
  await reload(app);
  await session.waitFor(OTHER_AREA, 30_000);
  // The frame settles on its start area after a page start; leave from a known one.
  await (await session.find(OTHER_AREA)).click();
  await session.waitUntil(`!document.querySelector('${BOARD}')`);
  const cold = await boardPaintMs(session);
  await leaveBookings(session);
  const cached = await boardPaintMs(session);
  return { cold, cached };
}

/** Frame intervals of the page at rest, over the given number of frames. */
const idleFrames = (session: Session, count: number) =>
  inPage<number[]>(session, `return idleFrameTimes(${count});`);

/**
 * Frame intervals while the first Upcoming card is dragged to the In progress column, a step a
 * frame, and back; Escape ends the drag without a move.
 */
const dragFrames = (session: Session) =>
  inPage<{ frames: number[]; work: number[] }>(
    session,
    `const card = document.querySelector('[data-testid="pipeline-column-upcoming"] ${CARD}');
     const target = document.querySelector('[data-testid="pipeline-column-in_progress"]');
     const from = card.getBoundingClientRect();
     const to = target.getBoundingClientRect();
     const x0 = from.left + 40, y0 = from.top + 20;
     const x1 = to.left + to.width / 2, y1 = to.top + 120;
     const pointer = (type, x, y, on) => on.dispatchEvent(new PointerEvent(type, {
       bubbles: true, cancelable: true, isPrimary: true, pointerId: 1, pointerType: "mouse",
       button: 0, buttons: type === "pointerup" ? 0 : 1, clientX: x, clientY: y }));
     pointer("pointerdown", x0, y0, card);
     const frames = [], work = []; let last = performance.now();
     const steps = 60;
     for (let i = 1; i <= steps * 2; i++) {
       const f = i <= steps ? i / steps : 2 - i / steps;
       const painted = await workedFrame(() =>
         pointer("pointermove", x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, document));
       frames.push(painted.at - last); work.push(painted.work); last = painted.at;
     }
     if (!document.querySelector('[data-testid="pipeline-drag-copy"]')) throw new Error("no drag started");
     document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", code: "Escape", bubbles: true }));
     pointer("pointerup", x0, y0, document);
     await until(() => !document.querySelector('[data-testid="pipeline-drag-copy"]'));
     // The first frame includes the drag's start; the rest are frames of the drag.
     return { frames: frames.slice(1), work: work.slice(1) };`,
  );

/** Milliseconds from each typed character to the next painted frame, in the board's search. */
const keystrokePaints = (session: Session, text: string) =>
  inPage<{ times: number[]; handled: number[] }>(
    session,
    `const input = document.querySelector('[data-testid="bookings-search"]');
     const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
     input.focus();
     const times = [], handled = [];
     for (const ch of args[0]) {
       const t = performance.now();
       input.dispatchEvent(new KeyboardEvent("keydown", { key: ch, bubbles: true }));
       setValue.call(input, input.value + ch);
       input.dispatchEvent(new Event("input", { bubbles: true }));
       input.dispatchEvent(new KeyboardEvent("keyup", { key: ch, bubbles: true }));
       // React handles a typed character at once: this is the page's own work for it.
       handled.push(performance.now() - t);
       await frame();
       times.push(performance.now() - t);
       // The next key comes a typist's interval later, as the debounced search would see it.
       await new Promise((r) => setTimeout(r, 60));
     }
     setValue.call(input, "");
     input.dispatchEvent(new Event("input", { bubbles: true }));
     await until(() => document.querySelector('${BOARD} ${CARD}'));
     return { times, handled };`,
    text,
  );

/**
 * Milliseconds of each press of the month button until the new month's days are painted with
 * its bookings loaded: `count` months forward (each new to the page), then back (each cached).
 */
const monthSwitches = (session: Session, count: number) =>
  inPage<{ uncached: number[]; cached: number[] }>(
    session,
    `const calendar = () => document.querySelector('[data-testid="schedule-calendar"]');
     const title = () => calendar().querySelector('[data-testid="schedule-month-title"]').textContent;
     // The month whose bookings the calendar shows (it keeps the last month's until they come).
     const shown = () => calendar().dataset.shownMonth;
     const press = async (label) => {
       const was = [title(), shown()];
       const t = performance.now();
       button(label).click();
       await until(() => title() !== was[0] && shown() !== was[1]);
       return performance.now() - t;
     };
     const uncached = [], cached = [];
     for (let i = 0; i < ${count}; i++) uncached.push(await press("Next month"));
     for (let i = 0; i < ${count}; i++) cached.push(await press("Previous month"));
     return { uncached, cached };`,
  );

async function openSchedule(session: Session) {
  await (await session.find('button[aria-label="See your schedules"]')).click();
  await session.waitFor('[data-testid="schedule-calendar"]');
  await session.waitUntil(
    `document.querySelector('[data-testid="schedule-calendar"]').dataset.shownMonth`,
  );
}

async function closeSchedule(session: Session) {
  await (await session.find('button[aria-label="Close schedule"]')).click();
  await session.waitUntil(
    `!document.querySelector('[data-testid="schedule-calendar"]')`,
  );
}

async function main() {
  printLoad("at start");
  const dataDir = mkdtempSync(join(tmpdir(), "nobra-bookings-bench-"));
  const service = await startService({
    port: SERVICE_PORT,
    fixture: "base",
    quiet: true,
    dataDir,
    fresh: true,
  });
  const app = await launchApp();
  const { session } = app;
  try {
    await session.setScriptTimeout(300_000);
    await signInDirectly(app);

    // Baselines: the demo studio's few bookings.
    const small = await boardPaint(app);
    const smallMonths = await (async () => {
      await openSchedule(session);
      const months = await monthSwitches(session, 3);
      await closeSchedule(session);
      return months;
    })();

    await control("POST", "/seed/scale", {
      userId: "user-ana",
      clients: 500,
      bookings: BOOKINGS,
    });

    const large = await boardPaint(app);
    line(
      `board first paint, cold (${BOOKINGS.toLocaleString("en")} bookings)`,
      large.cold.paint,
      `demo studio ${small.cold.paint.toFixed(1)} ms`,
      400,
    );
    line(
      `board first paint from cache`,
      large.cached.paint,
      `demo studio ${small.cached.paint.toFixed(1)} ms`,
      120,
    );
    // What the load does not swamp: the page's own work in the press and the cards it drew.
    console.log(
      `${"  the page's own work in the press, cold / cached".padEnd(44)} ${large.cold.script.toFixed(1).padStart(7)} / ${large.cached.script.toFixed(1)} ms  demo studio ${small.cold.script.toFixed(1)} / ${small.cached.script.toFixed(1)} ms`,
    );
    console.log(
      `${"  cards drawn on the board".padEnd(44)} ${String(large.cached.cards).padStart(7)}     demo studio ${small.cached.cards}; ${BOOKINGS.toLocaleString("en")} bookings seeded`,
    );

    const idleBefore = threadTimes(app.home);
    const idle = await idleFrames(session, 120);
    const dragBefore = threadTimes(app.home);
    const drag = await dragFrames(session);
    const dragAfter = threadTimes(app.home);
    if (!frameVerdict("drag across the board", { ...drag, idle })) failures++;
    // What the load does not swamp: processor time per frame and the threads it went to.
    console.log(
      `  processor time per drag frame ${describeCost(costPerFrame(dragBefore, dragAfter, drag.frames.length + 1))}; ` +
        `idle frame ${describeCost(costPerFrame(idleBefore, dragBefore, idle.length))}`,
    );

    const keys = await keystrokePaints(session, "session 42 portrait");
    // React handles a typed character within its event: that is the page's own work for it.
    if (
      !frameVerdict("keystroke to painted frame", {
        frames: keys.times,
        work: keys.handled,
        idle,
      })
    )
      failures++;

    await openSchedule(session);
    const months = await monthSwitches(session, 6);
    await closeSchedule(session);
    line(
      "month switch, uncached (median of 6)",
      median(months.uncached),
      `demo studio ${median(smallMonths.uncached).toFixed(1)} ms`,
      250,
    );
    line(
      "month switch, cached (median of 6)",
      median(months.cached),
      `demo studio ${median(smallMonths.cached).toFixed(1)} ms`,
      50,
    );
  } finally {
    printLoad("at end");
    await app.close();
    await service.close();
  }
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
