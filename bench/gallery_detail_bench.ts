// Measures the gallery screen in the real window with galleries of 5,000 files: opening one cold
// and from the cache, frame times while scrolling to the end, sorting and switching views,
// selecting all, and the web process's memory afterwards. Every figure is printed beside a
// baseline from the same run (the same step on a gallery of 3 files, or the idle page), with
// its target and verdict; opening figures also say how long the service took to answer.
// Run by bench/gallery_detail.sh under Xvfb. The machine's load is printed with the figures.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchApp } from "../tests/e2e/src/app.ts";
import { showGalleries } from "../tests/e2e/src/galleries.ts";
import { SERVICE_PORT, control } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { startService } from "../tests/service/src/service.ts";
import { readProcText, webProcessesOf } from "./app_processes.ts";
import { describeLimit, pageClockTick, readingLimit } from "./frame_clock.ts";
import {
  FRAME_WORK_HELPERS,
  frameVerdict,
  median,
  missed as counts,
  printLoad,
  verdict,
} from "./verdict.ts";

const TILE = '[data-testid="gallery-tile"]';
const FILES = 5000;
const ROUNDS = 3;

// Page helpers: the next painted frame, a wait checked once per frame, a button by its label,
// and the grid's own measures of its draws (script time and tiles drawn) since the last call.
const HELPERS = `
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const until = async (test) => { while (!test()) await frame(); await frame(); };
  const button = (label) => [...document.querySelectorAll("button, [role=tab], [role=menuitem]")]
    .find((b) => b.textContent.trim() === label || b.getAttribute("aria-label") === label);
  if (!window.__gridDraws) {
    window.__gridDraws = [];
    window.__gridObserver = new PerformanceObserver((list) => window.__gridDraws.push(...list.getEntries()));
    window.__gridObserver.observe({ type: "measure" });
    performance.setResourceTimingBufferSize(100000);
  }
  const gridDraws = () => {
    const entries = [...window.__gridDraws, ...window.__gridObserver.takeRecords()]
      .filter((e) => e.name === "gallery grid drawn");
    window.__gridDraws = [];
    return { draws: entries.length, ms: entries.reduce((sum, e) => sum + e.duration, 0),
      tiles: entries.reduce((sum, e) => sum + (e.detail?.tiles ?? 0), 0) };
  };
`;

interface Draws {
  draws: number;
  ms: number;
  tiles: number;
}

const inPage = <T>(session: Session, body: string, ...args: unknown[]) =>
  session.evaluate<T>(
    `(async () => { ${HELPERS} ${FRAME_WORK_HELPERS} ${body} })()`,
    ...args,
  );

interface Open {
  /** From asking the frame to open the gallery to its first tiles painted. */
  painted: number;
  /** To the first tiles in the page (before their frame). */
  inPage: number;
  /** The service's answer for the gallery, when one was asked for during the open. */
  service: number | null;
}

const open = (session: Session, galleryId: string, bookingId: string) =>
  inPage<Open>(
    session,
    `performance.clearResourceTimings();
     const t = performance.now();
     let inPage = null;
     const seen = new MutationObserver(() => {
       if (inPage === null && document.querySelector('${TILE}')) inPage = performance.now() - t;
     });
     seen.observe(document.body, { childList: true, subtree: true });
     window.__nobraOpenGallery({ galleryId: args[0], bookingId: args[1], shared: false });
     await until(() => document.querySelector('${TILE}'));
     const painted = performance.now() - t;
     seen.disconnect();
     const answer = performance.getEntriesByType("resource")
       .find((e) => e.name.includes("/selections/" + args[0]) && e.startTime >= t);
     return { painted, inPage: inPage ?? painted, service: answer ? answer.responseEnd - answer.startTime : null };`,
    galleryId,
    bookingId,
  );

const close = (session: Session) =>
  inPage(
    session,
    `button("Back").click(); await until(() => !document.querySelector('[data-testid="gallery-detail"]'));`,
  );

/** Resident memory of the web processes of this home, in MB. */
function webProcessMb(home: string): number {
  let kb = 0;
  for (const pid of webProcessesOf(home)) {
    const status = readProcText(`/proc/${pid}/status`) ?? "";
    kb += Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0);
  }
  return kb / 1024;
}

let missed = 0;

function line(
  name: string,
  ms: number,
  baseline: number,
  target: number,
  note = "",
) {
  const met = ms <= target;
  if (counts(met)) missed += 1;
  console.log(
    `${name}: ${ms.toFixed(1)} ms (baseline ${baseline.toFixed(1)} ms; target <= ${target} ms)${note} -> ${verdict(met, ["met", "NOT met"])}`,
  );
}

/** Runs one step and prints why when it cannot be measured, so the other figures still print. */
async function step(name: string, run: () => Promise<void>) {
  try {
    await run();
  } catch (error) {
    missed += 1;
    const why = (error as { rejection?: unknown }).rejection ?? error;
    console.log(
      `${name}: not measured (${JSON.stringify(why) ?? String(why)})`,
    );
  }
}

const breakdown = (opens: Open[]) => {
  const service = opens.flatMap((o) => (o.service === null ? [] : [o.service]));
  return `; in the page after ${median(opens.map((o) => o.inPage)).toFixed(1)} ms${
    service.length
      ? `, service answered in ${median(service).toFixed(1)} ms`
      : ""
  }`;
};

async function main() {
  printLoad("at start");
  const dataDir = mkdtempSync(join(tmpdir(), "nobra-gallery-bench-"));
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
    await session.setScriptTimeout(600_000);
    await signInDirectly(app);
    // One large gallery per cold open, and small galleries of 3 files for the baselines.
    const large: string[] = [];
    const small: string[] = [];
    let booking = "";
    for (let round = 0; round <= ROUNDS; round += 1) {
      const seeded = await control<{
        largeGalleryId: string;
        galleryIds: string[];
        bookingIds: string[];
      }>("POST", "/seed/scale", {
        userId: "user-ana",
        galleryFiles: FILES,
        galleries: 1,
        bookings: 1,
      });
      large.push(seeded.largeGalleryId);
      small.push(seeded.galleryIds[0]);
      booking ||= seeded.bookingIds[0];
    }
    await showGalleries(app);
    await session.waitUntil("window.__nobraOpenGallery");

    // The page's first gallery pays for loading its code; a throwaway open warms it up.
    await open(session, small[ROUNDS], booking);
    await close(session);
    const baselineMb = webProcessMb(app.home);

    const smallCold: Open[] = [];
    const largeCold: Open[] = [];
    const smallCached: Open[] = [];
    const largeCached: Open[] = [];
    await step("opening", async () => {
      for (let round = 0; round < ROUNDS; round += 1) {
        smallCold.push(await open(session, small[round], booking));
        await close(session);
        largeCold.push(await open(session, large[round], booking));
        await close(session);
      }
      // The cache keeps galleries within a budget of files, so the later cold opens of other
      // 5,000-file galleries have pushed the first one out: it is opened once more to be cached
      // again, else the first of the cached rounds would be a cold open.
      await open(session, large[0], booking);
      await close(session);
      for (let round = 0; round < ROUNDS; round += 1) {
        smallCached.push(await open(session, small[0], booking));
        await close(session);
        largeCached.push(await open(session, large[0], booking));
        await close(session);
      }
      line(
        "first tiles, cold (5,000 files), median",
        median(largeCold.map((o) => o.painted)),
        median(smallCold.map((o) => o.painted)),
        1000,
        breakdown(largeCold),
      );
      line(
        "first paint from cache (5,000 files), median",
        median(largeCached.map((o) => o.painted)),
        median(smallCached.map((o) => o.painted)),
        150,
        breakdown(largeCached),
      );
    });

    /** A step timed on the small gallery (baseline) and then on the large one. */
    const both = async (body: string) => {
      const times: Record<
        "small" | "large",
        { ms: number; script: number; draws: Draws }[]
      > = {
        small: [],
        large: [],
      };
      for (const [size, id] of [
        ["small", small[0]],
        ["large", large[0]],
      ] as const) {
        await open(session, id, booking);
        for (let round = 0; round < ROUNDS; round += 1) {
          times[size].push(
            await inPage<{ ms: number; script: number; draws: Draws }>(
              session,
              body,
            ),
          );
        }
        await close(session);
      }
      const middle = (list: { ms: number; script: number; draws: Draws }[]) =>
        [...list].sort((a, b) => a.ms - b.ms)[Math.floor(list.length / 2)];
      return {
        small: median(times.small.map((t) => t.ms)),
        large: median(times.large.map((t) => t.ms)),
        smallDraws: middle(times.small).draws,
        largeDraws: middle(times.large).draws,
        script: median(times.large.map((t) => t.script)),
        smallScript: median(times.small.map((t) => t.script)),
      };
    };
    /**
     * The page's own work for a step: the screen's script run by the click or choice itself (the
     * page draws in it), with the tiles the grid drew again by its measures.
     */
    const work = (
      name: string,
      step: Awaited<ReturnType<typeof both>>,
      target: number,
    ) =>
      line(
        `${name}, the page's own script`,
        step.script,
        step.smallScript,
        target,
        `; ${step.largeDraws.tiles} tiles drawn in ${step.largeDraws.draws} draws ` +
          `(3 files: ${step.smallDraws.tiles} in ${step.smallDraws.draws})`,
      );

    await step("sort by capture time", async () => {
      const sort = await both(
        `const select = document.querySelector('select[aria-label="Sort"]');
         const set = Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, "value").set;
         let script = 0;
         const pick = async (value) => {
           const t = performance.now();
           set.call(select, value);
           select.dispatchEvent(new Event("change", { bubbles: true }));
           // The page draws in the tasks queued by the event, before this one.
           await Promise.resolve();
           script = performance.now() - t;
           await frame();
           return performance.now() - t;
         };
         gridDraws();
         const ms = await pick("captured");
         const draws = gridDraws();
         const own = script;
         await pick("name");
         return { ms, script: own, draws };`,
      );
      line("sort by capture time", sort.large, sort.small, 50);
      work("sort by capture time", sort, 50);
    });

    await step("view switch", async () => {
      const view = await both(
        `button("Selection").click();
         await until(() => !document.querySelector('${TILE}'));
         gridDraws();
         const t = performance.now();
         button("All photos").click();
         await Promise.resolve();
         const script = performance.now() - t;
         await until(() => document.querySelector('${TILE}'));
         return { ms: performance.now() - t, script, draws: gridDraws() };`,
      );
      line("view switch back to all 5,000", view.large, view.small, 50);
      work("view switch back to all 5,000", view, 50);
    });

    await step("select all", async () => {
      const select = await both(
        `button("Gallery actions").click();
         await until(() => button("Select files…"));
         button("Select files…").click();
         await until(() => document.querySelector('[data-testid="bulk-select-bar"]'));
         const bar = () => document.querySelector('[data-testid="bulk-select-bar"]').textContent;
         gridDraws();
         const t = performance.now();
         button("Select all").click();
         await Promise.resolve();
         const script = performance.now() - t;
         await until(() => / selected/.test(bar()) && !/Click photos/.test(bar()));
         const ms = performance.now() - t;
         const draws = gridDraws();
         button("Done").click();
         await until(() => !document.querySelector('[data-testid="bulk-select-bar"]'));
         return { ms, script, draws };`,
      );
      line("select all 5,000", select.large, select.small, 100);
      work("select all 5,000", select, 100);
    });

    await step("scroll to the end", async () => {
      await open(session, large[0], booking);
      const idle = await inPage<number[]>(
        session,
        `return idleFrameTimes(120);`,
      );
      const scroll = await inPage<{
        times: number[];
        work: number[];
        tiles: number;
        draws: Draws;
        seen: number;
        asked: number;
        settled: number;
      }>(
        session,
        `const grid = document.querySelector('[data-testid="gallery-grid"]');
         const times = [], work = []; let last = performance.now(); let tiles = 0;
         const seen = new Set();
         const thumbnails = () => performance.getEntriesByType("resource")
           .filter((e) => e.name.includes("/cdn-cgi/image/") && e.startTime >= start).length;
         // At least a screen per frame, to the end in at most 240 frames.
         const step = Math.max(grid.clientHeight, grid.scrollHeight / 240);
         gridDraws();
         const start = performance.now();
         while (grid.scrollTop + grid.clientHeight < grid.scrollHeight - 1) {
           const painted = await workedFrame(() => { grid.scrollTop += step; });
           times.push(painted.at - last); work.push(painted.work); last = painted.at;
           const shown = document.querySelectorAll('${TILE}');
           tiles = Math.max(tiles, shown.length);
           for (const tile of shown) seen.add(tile.dataset.fileName);
         }
         const draws = gridDraws();
         const asked = thumbnails();
         // Once the grid rests, the tiles in view show their pictures.
         const rest = performance.now();
         await until(() => document.querySelector('${TILE} img'));
         return { times, work, tiles, draws, seen: seen.size, asked,
           settled: performance.now() - rest };`,
      );
      const steps = scroll.times.length;
      const tick = await pageClockTick(session);
      const frameLimit = readingLimit(16.7, tick);
      const slowFrames = (times: number[]) =>
        (100 * times.filter((t) => t > frameLimit).length) /
        Math.max(1, times.length);
      console.log(
        `scroll to the end, the grid's draws: ${(scroll.draws.ms / steps).toFixed(1)} ms per step ` +
          `in ${scroll.draws.draws} grid draws, ${(scroll.draws.tiles / steps).toFixed(1)} tiles drawn per step ` +
          `(idle frame median ${median(idle).toFixed(1)} ms; printed, judged by the page's work below)`,
      );
      const thumbsMet = scroll.asked <= 2 * scroll.tiles;
      if (counts(thumbsMet)) missed += 1;
      console.log(
        `scroll to the end, thumbnails asked while flung: ${scroll.asked} ` +
          `(baseline ${scroll.seen} tiles came into view; target <= 2 screens, ${2 * scroll.tiles}); ` +
          `pictures in view ${scroll.settled.toFixed(0)} ms after the grid rested -> ${verdict(thumbsMet, ["met", "NOT met"])}`,
      );
      console.log(
        `scroll to the end: ${slowFrames(scroll.times).toFixed(0)} frames over ${frameLimit} ms per 100 steps ` +
          `(baseline idle ${slowFrames(idle).toFixed(0)} per 100 frames; printed, judged below)`,
      );
      console.log(
        `scroll to the end: at most ${scroll.tiles} tiles mounted; on a GPU-backed display the ` +
          `frame p95 is judged ${describeLimit(16.7, tick)}`,
      );
      const framesMet = frameVerdict("scroll to the end", {
        frames: scroll.times,
        work: scroll.work,
        idle,
      });
      if (!framesMet) missed += 1;
      console.log(
        `web process memory after scrolling: ${Math.round(webProcessMb(app.home))} MB ` +
          `(baseline after a 3-file gallery ${Math.round(baselineMb)} MB; printed, no target)`,
      );
    });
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
