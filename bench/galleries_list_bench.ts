// Measures the gallery list in the real window with 2,000 bookings of galleries loaded: showing
// the list again from what the page already holds, and the work of one search keystroke
// (script, style and layout until the list is laid out). Each figure is printed beside the same
// step on the demo studio's few galleries from the same run, with its target and verdict.
// Beside the wall-clock figures, counts that do not depend on the machine's load: the cards the
// list drew and built, the list's own script time from its draw measures, and the elements of
// the list painted with a backdrop filter (each one a blurred layer WebKit composites).
// Run by bench/galleries_list.sh under Xvfb. The machine's load is printed with the figures.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchApp } from "../tests/e2e/src/app.ts";
import {
  SEARCH,
  SET_INPUT,
  showGalleries,
} from "../tests/e2e/src/galleries.ts";
import { SERVICE_PORT, control } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { startService } from "../tests/service/src/service.ts";
import { missed as countsAgainst, printLoad, verdict } from "./verdict.ts";

const GROUPS = 2000;
const ROUNDS = 5;
const TYPED = "session 1999";
const CARD = '[data-testid="gallery-card"]';

const HELPERS = `
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const until = async (test) => { while (!test()) await frame(); await frame(); };
  ${SET_INPUT}
  if (!window.__listDraws) {
    window.__listDraws = [];
    window.__listObserver = new PerformanceObserver((list) => window.__listDraws.push(...list.getEntries()));
    window.__listObserver.observe({ type: "measure" });
  }
  // The list's draws since the last call: their script time, the cards drawn and built.
  const listDraws = () => {
    const entries = [...window.__listDraws, ...window.__listObserver.takeRecords()]
      .filter((e) => e.name === "gallery list drawn");
    window.__listDraws = [];
    return { ms: entries.reduce((sum, e) => sum + e.duration, 0),
      cards: entries.reduce((sum, e) => sum + (e.detail?.cards ?? 0), 0),
      built: entries.reduce((sum, e) => sum + (e.detail?.built ?? 0), 0) };
  };
  const blurred = () => [...document.querySelectorAll('[data-testid="galleries-screen"] *')]
    .filter((e) => { const s = getComputedStyle(e); const f = s.backdropFilter || s.webkitBackdropFilter; return f && f !== "none"; }).length;
`;
const inPage = <T>(session: Session, body: string, ...args: unknown[]) =>
  session.evaluate<T>(`(async () => { ${HELPERS} ${body} })()`, ...args);

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

interface Counts {
  /** The list's own script time in its draws. */
  ms: number;
  cards: number;
  built: number;
}

interface Show extends Counts {
  /** From pressing Galleries (coming from Bookings) to its cards painted. */
  painted: number;
  shown: number;
  blurred: number;
}

/** From pressing Galleries (coming from Bookings) to its cards painted, with the list's counts. */
const showAgain = (session: Session) =>
  inPage<Show>(
    session,
    `document.querySelector('[data-testid="sidebar-collaboration"]').click();
     await until(() => !document.querySelector('[data-testid="galleries-screen"]'));
     listDraws();
     const t = performance.now();
     document.querySelector('[data-testid="sidebar-selections"]').click();
     await until(() => document.querySelector('${CARD}'));
     const painted = performance.now() - t;
     return { painted, ...listDraws(), shown: document.querySelectorAll('${CARD}').length, blurred: blurred() };`,
  );

/**
 * Each keystroke of the search typed letter by letter, then cleared: from the input event to
 * the list rendered and laid out, in ms.
 */
const keystrokes = (session: Session) =>
  inPage<{ times: number[]; counts: Counts[] }>(
    session,
    `const times = [];
     const counts = [];
     const type = async (text) => {
       listDraws();
       const t = performance.now();
       setInput('${SEARCH}', text);
       // The update of a typed key is rendered in a microtask; reading a size lays it out.
       await Promise.resolve();
       await Promise.resolve();
       document.querySelector('[data-testid="galleries-screen"]').getBoundingClientRect();
       times.push(performance.now() - t);
       counts.push(listDraws());
       await frame();
     };
     for (let i = 1; i <= args[0].length; i++) await type(args[0].slice(0, i));
     await type("");
     await until(() => document.querySelector('${CARD}'));
     return { times, counts };`,
    TYPED,
  );

let missed = 0;
function line(name: string, ms: number, baseline: number, target: number) {
  const met = ms <= target;
  if (countsAgainst(met)) missed += 1;
  console.log(
    `${name}: ${ms.toFixed(1)} ms (baseline ${baseline.toFixed(1)} ms; target <= ${target} ms) -> ${verdict(met, ["met", "NOT met"])}`,
  );
}

async function measure(session: Session) {
  const shows: Show[] = [];
  const keys: number[] = [];
  const keyCounts: Counts[] = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    shows.push(await showAgain(session));
    const typed = await keystrokes(session);
    keys.push(...typed.times);
    keyCounts.push(...typed.counts);
  }
  const middle = <T>(list: T[], by: (item: T) => number) =>
    [...list].sort((a, b) => by(a) - by(b))[Math.floor(list.length / 2)];
  return {
    show: median(shows.map((s) => s.painted)),
    key: median(keys),
    worstKey: Math.max(...keys),
    showCounts: middle(shows, (s) => s.painted),
    keyScript: median(keyCounts.map((c) => c.ms)),
    worstKeyScript: Math.max(...keyCounts.map((c) => c.ms)),
    keyCards: Math.max(...keyCounts.map((c) => c.cards)),
    keyBuilt: keyCounts.reduce((sum, c) => sum + c.built, 0),
  };
}

/** The load-independent counts of a run, printed beside each other (no target). */
function counts(
  name: string,
  large: Awaited<ReturnType<typeof measure>>,
  small: typeof large,
) {
  const show = (m: typeof large) =>
    `${m.showCounts.shown} cards shown, ${m.showCounts.cards} drawn and ${m.showCounts.built} built ` +
    `in ${m.showCounts.ms.toFixed(1)} ms of the list's own script; ${m.showCounts.blurred} blurred layers`;
  console.log(
    `${name}, opening the list: ${show(large)} (baseline ${show(small)}; printed, no target)`,
  );
  const keys = (m: typeof large) =>
    `the list's own script median ${m.keyScript.toFixed(1)} ms, worst ${m.worstKeyScript.toFixed(1)} ms; ` +
    `at most ${m.keyCards} cards drawn per keystroke, ${m.keyBuilt} cards built over ${ROUNDS} rounds`;
  console.log(
    `${name}, search keystrokes: ${keys(large)} (baseline ${keys(small)}; printed, no target)`,
  );
}

async function main() {
  printLoad("at start");
  const dataDir = mkdtempSync(join(tmpdir(), "nobra-galleries-bench-"));
  const service = await startService({
    port: SERVICE_PORT,
    fixture: "demo",
    quiet: true,
    dataDir,
    fresh: true,
  });
  const app = await launchApp();
  const { session } = app;
  try {
    await session.setScriptTimeout(600_000);
    await signInDirectly(app);
    await showGalleries(app);
    await session.waitUntil(`document.querySelector('${CARD}')`, 30_000);
    const few = await session.execute<string>(
      `return document.querySelector('[data-testid="gallery-summary"]').textContent`,
    );
    const small = await measure(session);

    const [owner] = await control<{ _id: string }[]>("GET", "/data/users");
    await control("POST", "/seed/scale", {
      userId: owner._id,
      bookings: GROUPS,
      galleries: GROUPS,
    });
    // Every page of the list arrives by itself after a refresh.
    const loadStart = Date.now();
    await session.execute(
      `document.querySelector('[aria-label="Refresh gallery list"]').click()`,
    );
    const many = await session.waitUntil<string>(
      `(() => { const text = document.querySelector('[data-testid="gallery-summary"]')?.textContent ?? "";
         const count = Number(/^(\\d+) galleries$/.exec(text)?.[1] ?? 0);
         return count >= ${GROUPS} ? text : null; })()`,
      600_000,
    );
    console.log(
      `all pages loaded: ${many} (baseline list: ${few}) in ${((Date.now() - loadStart) / 1000).toFixed(1)} s`,
    );
    const large = await measure(session);

    line(
      `list of ${GROUPS.toLocaleString("en")} groups shown from the cache, median`,
      large.show,
      small.show,
      100,
    );
    line("search keystroke, median", large.key, small.key, 30);
    line("search keystroke, worst", large.worstKey, small.worstKey, 30);
    counts(`list of ${GROUPS.toLocaleString("en")} groups`, large, small);
  } finally {
    printLoad("at end");
    await app.close();
    await service.close();
    rmSync(dataDir, { recursive: true, force: true });
  }
  process.exit(missed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
