// The Bookings screen in the real window with 5,000 seeded bookings: the board's first paint
// (cold and from the cache), frames while a card is dragged, the paint after a keystroke in
// the search, and switching the schedule's month (seen before and new). The baseline of each
// run is the window's own frame interval while idle. Run by bench/bookings_board.sh under Xvfb.
import { launchApp } from "../tests/e2e/src/app.ts";
import { cardAndColumnPoints, dragBetween } from "../tests/e2e/src/pointer.ts";
import { control, startStudioService } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";

let failures = 0;

function report(
  label: string,
  value: number,
  limit: number | null,
  baseline: number,
) {
  const ok = limit === null || value <= limit;
  if (!ok) failures += 1;
  const target =
    limit === null
      ? "(baseline)"
      : `target ≤ ${limit} ms ${ok ? "ok" : "MISSED"}`;
  console.log(
    `${label.padEnd(40)} ${value.toFixed(1).padStart(8)} ms  ${(value / baseline).toFixed(1).padStart(6)}× idle frame  ${target}`,
  );
}

const p95 = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return (
    sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))] ?? NaN
  );
};

/** Clicks in the page and resolves when `done` holds, after the frame that shows it. */
function timeUntil(
  session: Session,
  click: string,
  done: string,
): Promise<number> {
  return session.evaluate<number>(`new Promise((resolve) => {
    const start = performance.now();
    ${click};
    const check = () => {
      if (${done}) requestAnimationFrame(() => resolve(performance.now() - start));
      else requestAnimationFrame(check);
    };
    check();
  })`);
}

/** Frame intervals recorded while `during` runs. */
async function frameIntervals(
  session: Session,
  during: () => Promise<void>,
): Promise<number[]> {
  await session.execute(`window.__frames = []; window.__recording = true;
    let last = performance.now();
    const tick = (now) => { window.__frames.push(now - last); last = now; if (window.__recording) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);`);
  await during();
  return session.execute<number[]>(
    `window.__recording = false; return window.__frames.slice(1);`,
  );
}

const click = (css: string) =>
  `document.querySelector(${JSON.stringify(css)}).click()`;
const cardsShown = `document.querySelectorAll('[data-testid="pipeline-card"]').length > 0`;

async function main() {
  const service = await startStudioService("demo");
  await control("POST", "/seed/scale", { userId: "user-ana", bookings: 5000 });
  const app = await launchApp();
  const { session } = app;
  try {
    await session.setScriptTimeout(120_000);
    await signInDirectly(app);
    await session.waitFor('[data-testid="sidebar-collaboration"]', 20_000);

    const idle = p95(
      await frameIntervals(
        session,
        () => new Promise((resolve) => setTimeout(resolve, 1000)),
      ),
    );
    report("idle frame interval (p95)", idle, null, idle);

    const cold = await timeUntil(
      session,
      click('[data-testid="sidebar-collaboration"]'),
      cardsShown,
    );
    report("board first paint, cold", cold, 400, idle);
    await session.waitUntil(
      `document.querySelectorAll('[data-testid="pipeline-column-delivered"] [data-testid="pipeline-card"]').length > 0`,
      20_000,
    );
    await session.execute(click('[data-testid="sidebar-home"]'));
    await session.waitUntil(
      `!document.querySelector('[data-testid="pipeline-board"]')`,
    );
    const cached = await timeUntil(
      session,
      click('[data-testid="sidebar-collaboration"]'),
      cardsShown,
    );
    report("board first paint, from cache", cached, 120, idle);

    const cardId = await session.waitUntil<string>(
      `document.querySelector('[data-testid="pipeline-column-upcoming"] [data-testid="pipeline-card"]')?.dataset.bookingId`,
    );
    const { from, to } = await cardAndColumnPoints(
      session,
      cardId,
      "in_progress",
    );
    const dragFrames = await frameIntervals(session, () =>
      dragBetween(session, from, to, 60),
    );
    report("drag frame interval (p95)", p95(dragFrames), 16.7, idle);

    const keystrokes: number[] = [];
    await session.execute(
      `document.querySelector('[data-testid="bookings-search"]').focus()`,
    );
    for (const letter of "session one") {
      keystrokes.push(
        await session.evaluate<number>(`new Promise((resolve) => {
          const input = document.querySelector('[data-testid="bookings-search"]');
          const start = performance.now();
          const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
          setter.call(input, input.value + ${JSON.stringify(letter)});
          input.dispatchEvent(new Event("input", { bubbles: true }));
          requestAnimationFrame(() => resolve(performance.now() - start));
        })`),
      );
    }
    report("keystroke to paint (p95)", p95(keystrokes), 16, idle);

    await session.execute(click('button[aria-label="See your schedules"]'));
    await session.waitFor('[data-testid="schedule-calendar"]');
    const monthIs = (offset: number) => {
      const date = new Date();
      date.setDate(1);
      date.setMonth(date.getMonth() + offset);
      const title = date.toLocaleDateString("en-US", {
        month: "long",
        year: "numeric",
      });
      return `document.querySelector('[data-testid="schedule-month-title"]').textContent === ${JSON.stringify(title)} && document.querySelectorAll('[data-testid="schedule-day-dot"]').length > 0`;
    };
    await session.waitUntil(monthIs(0), 20_000);
    const uncached = await timeUntil(
      session,
      click('button[aria-label="Next month"]'),
      monthIs(1),
    );
    report("calendar month switch, uncached", uncached, 250, idle);
    await timeUntil(
      session,
      click('button[aria-label="Previous month"]'),
      monthIs(0),
    );
    const cachedMonth = await timeUntil(
      session,
      click('button[aria-label="Next month"]'),
      monthIs(1),
    );
    report("calendar month switch, cached", cachedMonth, 50, idle);
  } finally {
    await app.close();
    await service.close();
  }
  if (failures > 0) {
    console.log(`${failures} target(s) missed`);
    process.exitCode = 1;
  }
}

await main();
