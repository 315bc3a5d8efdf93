// Live notifications in the real window:
// 1. A pushed notification until its drawer row and the raised badge are painted (median of 10),
//    beside the service's own answer time for the push in the same run.
// 2. The drawer opened over 1,000 notifications until its rows are painted (median of 5), beside
//    one painted animation frame.
// 3. Dropped streams, each followed by the page's reconnect: the service's count of open streams
//    before and after 100 forced reconnects. The page waits 4 s before each reconnect; for this
//    step only the bench shortens that wait in the page to NOBRA_BENCH_RECONNECT_MS (250 by
//    default), so the 100 take well under a minute. NOBRA_BENCH_RECONNECT_MS=4000 runs them at
//    the page's own pace (about 7 minutes).
// Run by bench/notifications.sh under Xvfb. Exits non-zero when a target is missed.
import { launchApp } from "../tests/e2e/src/app.ts";
import { NOTIFICATION_BADGE_TEXT } from "../tests/e2e/src/notification_badge.ts";
import { control, startStudioService } from "../tests/e2e/src/service.ts";
import { eventually, reload, storeSession } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { missed as counts, printLoad, verdict } from "./verdict.ts";

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[values.length >> 1];
let failures = 0;
const DRAWER_NOTIFICATIONS = 1000;
const RECONNECTS = Number(process.env.NOBRA_BENCH_RECONNECTS ?? 100);
/** The page's wait before it reconnects a dropped stream. */
const PAGE_RECONNECT_MS = 4000;
const BENCH_RECONNECT_MS = Number(process.env.NOBRA_BENCH_RECONNECT_MS ?? 250);

function report(label: string, ms: number, baseline: string, target: number) {
  const ok = ms <= target;
  if (counts(ok)) failures += 1;
  console.log(
    `${label.padEnd(44)} ${ms.toFixed(0).padStart(6)} ms  ${baseline.padEnd(34)} target ≤ ${target} ms ${verdict(ok, ["ok", "MISSED"])}`,
  );
}

const push = (title: string) =>
  control<{ notification: { id: string } }>("POST", "/notifications", {
    userId: "user-ana",
    notification: { type: "payment.received", title, desktopAlert: false },
  });

/**
 * Watches in the page, once a frame, for this row and badge count, and keeps the wall-clock time
 * of the frame after they showed. The watch runs in the page on its own and is read afterwards,
 * so no WebDriver script is pending in the window while the push arrives.
 */
async function watchRowAndBadge(
  session: Session,
  title: string,
  badge: number,
) {
  await session.execute(
    `window.__benchPainted = null;
     const done = () => {
       const row = [...document.querySelectorAll('[data-testid="notification-row"]')]
         .some((r) => r.textContent.includes(${JSON.stringify(title)}));
       const count = ${NOTIFICATION_BADGE_TEXT};
       return row && count === ${JSON.stringify(String(badge > 99 ? "99+" : badge))};
     };
     const check = () => done()
       ? requestAnimationFrame(() => { window.__benchPainted = Date.now(); })
       : requestAnimationFrame(check);
     check();`,
  );
  return () =>
    eventually(
      () => session.execute<number | null>(`return window.__benchPainted`),
      "the pushed row and badge",
      20_000,
    );
}

/** The page's open streams, as the service counts them when it sends a (read) notification. */
async function openStreams(): Promise<number> {
  const { streams } = await control<{ streams: number }>(
    "POST",
    "/notifications",
    {
      userId: "user-ana",
      notification: {
        type: "system",
        title: "count",
        desktopAlert: false,
        readAt: new Date().toISOString(),
      },
    },
  );
  return streams;
}

async function main() {
  printLoad("at start");
  const service = await startStudioService();
  const app = await launchApp();
  try {
    const { session } = app;
    await storeSession(app);
    await reload(app);
    await session.waitFor('[data-testid="sidebar-notifications"]', 20_000);
    await session.setScriptTimeout(30_000);
    // The stream opens once the first page of notifications is in; pushes before it would only
    // arrive with the catch-up.
    await eventually(
      async () => (await openStreams()) > 0,
      "the page's stream",
      30_000,
    );
    await session.execute(
      `document.querySelector('[data-testid="sidebar-notifications"]').click()`,
    );
    await session.waitFor('[data-testid="notifications-panel"]');

    // 1. Push → row and badge.
    const latencies: number[] = [];
    const answers: number[] = [];
    for (let i = 0; i < 10; i++) {
      const before = Number(
        (await session.execute<string | null>(
          `return ${NOTIFICATION_BADGE_TEXT}`,
        )) ?? 0,
      );
      const title = `Bench payment ${i}`;
      // The page and this process share the machine's clock.
      const painted = await watchRowAndBadge(session, title, before + 1);
      const sent = Date.now();
      await push(title);
      answers.push(Date.now() - sent);
      latencies.push((await painted()) - sent);
    }
    report(
      "push → drawer row and badge painted",
      median(latencies),
      `push answered in ${median(answers)} ms`,
      500,
    );

    // 2. The drawer over 1,000 notifications.
    await control("POST", "/seed/scale", {
      userId: "user-ana",
      notifications: DRAWER_NOTIFICATIONS,
    });
    await reload(app);
    await session.waitFor('[data-testid="sidebar-notifications"]', 20_000);
    // Loading every page through the list's end takes a while on a loaded machine.
    await session.setScriptTimeout(300_000);
    const opens: number[] = [];
    const frames: number[] = [];
    for (let i = 0; i < 5; i++) {
      // Pages of 40 load from the button at the list's end; load them all first so the drawer
      // holds every notification. The list is virtual: scroll to its end to reach the button.
      await session.evaluate(`(async () => {
        const open = () => document.querySelector('[data-testid="notifications-panel"]');
        if (!open()) document.querySelector('[data-testid="sidebar-notifications"]').click();
        const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
        const button = (text) => [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === text);
        // The list measures its rows as they are drawn, so its end moves: done only once the end
        // has shown no button for several checks in a row.
        for (let n = 0, quiet = 0; n < 2000 && quiet < 5; n++) {
          const list = open().querySelector(".overflow-y-auto");
          list.scrollTop = list.scrollHeight;
          await frame();
          await frame();
          const atEnd = list.scrollTop + list.clientHeight >= list.scrollHeight - 1;
          if (button("Load older notifications")) {
            button("Load older notifications").click();
            quiet = 0;
          } else if (button("Loading…") || !atEnd) quiet = 0;
          else quiet += 1;
          await new Promise((r) => setTimeout(r, 100));
        }
        document.querySelector('[aria-label="Close notifications"]')?.click();
      })()`);
      const rows = await session.evaluate<number>(`new Promise((resolve) => {
        const t = performance.now();
        document.querySelector('[data-testid="sidebar-notifications"]').click();
        const check = () => document.querySelectorAll('[data-testid="notification-row"]').length > 0
          ? requestAnimationFrame(() => resolve(performance.now() - t)) : requestAnimationFrame(check);
        check();
      })`);
      opens.push(rows);
      frames.push(
        await session.evaluate<number>(
          `new Promise((r) => { const t = performance.now(); requestAnimationFrame(() => requestAnimationFrame(() => r(performance.now() - t))); })`,
        ),
      );
      await session.execute(
        `document.querySelector('[aria-label="Close notifications"]')?.click()`,
      );
    }
    await session.execute(
      `document.querySelector('[data-testid="sidebar-notifications"]').click()`,
    );
    // The drawer draws only the rows in view; scrolling it through counts what it lists.
    const mounted = await session.evaluate<number>(
      `new Promise((r) => requestAnimationFrame(() => r(document.querySelectorAll('[data-testid="notification-row"]').length)))`,
    );
    const count = await session.evaluate<number>(`(async () => {
      const list = document.querySelector('[data-testid="notifications-panel"] .overflow-y-auto');
      const ids = new Set();
      const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
      list.scrollTop = 0;
      await frame();
      while (true) {
        for (const row of list.querySelectorAll('[data-testid="notification-row"]')) ids.add(row.textContent);
        if (list.scrollTop + list.clientHeight >= list.scrollHeight - 1) break;
        list.scrollTop += list.clientHeight;
        await frame();
        await frame();
      }
      list.scrollTop = 0;
      return ids.size;
    })()`);
    console.log(
      `drawer rows listed when scrolled through: ${count}, mounted at once: ${mounted}`,
    );
    report(
      `drawer opened over ${count} notifications`,
      median(opens),
      `one painted frame ${median(frames).toFixed(0)} ms`,
      100,
    );

    // 3. Forced reconnects. The page's reconnect timer is shortened for this step only: its
    // timers of exactly the reconnect wait run after the bench's wait instead.
    await session.execute(
      `const original = window.setTimeout;
       window.__benchSetTimeout = original;
       window.setTimeout = (fn, ms, ...rest) =>
         original(fn, ms === ${PAGE_RECONNECT_MS} ? ${BENCH_RECONNECT_MS} : ms, ...rest);`,
    );
    const before = await openStreams();
    const started = Date.now();
    for (let i = 0; i < RECONNECTS; i++) {
      await control("DELETE", "/notifications/streams");
      await eventually(
        async () => (await openStreams()) > 0,
        "the page to reconnect",
        20_000,
      );
    }
    const each = (Date.now() - started) / RECONNECTS;
    await session.execute(`window.setTimeout = window.__benchSetTimeout`);
    const after = await openStreams();
    const same = before === after;
    if (counts(same)) failures += 1;
    console.log(
      `${`open streams after ${RECONNECTS} forced reconnects`.padEnd(44)} ${String(after).padStart(6)}     before ${before}, ${(each / 1000).toFixed(1)} s a reconnect${" ".repeat(6)} target = before ${verdict(same, ["ok", "MISSED"])} (reconnect wait ${BENCH_RECONNECT_MS} ms for the bench, the page's ${PAGE_RECONNECT_MS})`,
    );
  } finally {
    printLoad("at end");
    await app.close();
    await service.close();
  }
  process.exit(failures === 0 ? 0 : 1);
}

void main();
