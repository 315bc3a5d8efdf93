// Measures the gallery screen in the real window with a gallery of 5,000 files: opening it cold
// and from the cache, frame times while scrolling to the end, sorting and switching views,
// selecting all, and the web process's memory afterwards. Each figure is printed beside a
// baseline from the same run (an empty gallery, or the idle page) and its target.
// Run by bench/gallery_detail.sh under Xvfb.
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchApp } from "../tests/e2e/src/app.ts";
import { SERVICE_PORT, control } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { startService } from "../tests/service/src/service.ts";

const TILE = '[data-testid="gallery-tile"]';
const FILES = 5000;

// Page helpers: the next painted frame, and a wait for a condition checked once per frame.
const HELPERS = `
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const until = async (test) => { while (!test()) await frame(); await frame(); };
  const button = (label) => [...document.querySelectorAll("button, [role=tab], [role=menuitem]")]
    .find((b) => b.textContent.trim() === label || b.getAttribute("aria-label") === label);
`;

const inPage = <T>(session: Session, body: string, ...args: unknown[]) =>
  session.evaluate<T>(`(async () => { ${HELPERS} ${body} })()`, ...args);

/** Milliseconds from asking the frame to open the gallery to its first tiles painted. */
const openMs = (session: Session, galleryId: string, bookingId: string) =>
  inPage<number>(
    session,
    `const t = performance.now();
     window.__nobraOpenGallery({ galleryId: args[0], bookingId: args[1], shared: false });
     await until(() => document.querySelector('${TILE}'));
     return performance.now() - t;`,
    galleryId,
    bookingId,
  );

const closeGallery = (session: Session) =>
  inPage(
    session,
    `button("Back").click(); await until(() => !document.querySelector('[data-testid="gallery-detail"]'));`,
  );

const p95 = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))];
};

/** Resident memory of the web processes of this home, in MB. */
function webProcessMb(home: string): number {
  const marker = `XDG_DATA_HOME=${join(home, "data")}\0`;
  let kb = 0;
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (
        !readFileSync(`/proc/${entry}/comm`, "utf8").startsWith(
          "WebKitWebProces",
        )
      )
        continue;
      if (!readFileSync(`/proc/${entry}/environ`, "latin1").includes(marker))
        continue;
      kb += Number(
        /VmRSS:\s+(\d+)/.exec(
          readFileSync(`/proc/${entry}/status`, "utf8"),
        )?.[1] ?? 0,
      );
    } catch {
      // gone, or not ours
    }
  }
  return kb / 1024;
}

const line = (name: string, ms: number, baseline: number, target: number) =>
  console.log(
    `${name}: ${ms.toFixed(1)} ms (baseline ${baseline.toFixed(1)} ms; target <= ${target} ms) -> ${ms <= target ? "met" : "NOT met"}`,
  );

async function main() {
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
    await session.setScriptTimeout(300_000);
    await signInDirectly(app);
    const { largeGalleryId, galleryIds, bookingIds } = await control<{
      largeGalleryId: string;
      galleryIds: string[];
      bookingIds: string[];
    }>("POST", "/seed/scale", {
      userId: "user-ana",
      galleryFiles: FILES,
      galleries: 2,
    });
    const booking = bookingIds[0];
    await control("GET", "/health");
    await (await session.waitFor('[data-testid="sidebar-selections"]')).click();
    await session.waitUntil("window.__nobraOpenGallery");

    // The page's first gallery pays for loading its code; a throwaway open warms it up.
    await openMs(session, galleryIds[1], booking);
    await closeGallery(session);

    // A small gallery of 3 files gives the baseline of opening.
    const smallCold = await openMs(session, galleryIds[0], booking);
    await closeGallery(session);
    const smallCached = await openMs(session, galleryIds[0], booking);
    await closeGallery(session);

    const cold = await openMs(session, largeGalleryId, booking);
    await closeGallery(session);
    const cached = await openMs(session, largeGalleryId, booking);
    line("first tiles, cold (5,000 files)", cold, smallCold, 1000);
    line("first paint from cache (5,000 files)", cached, smallCached, 150);

    const idle = await inPage<number[]>(
      session,
      `const times = []; let last = performance.now();
       for (let i = 0; i < 120; i++) { await frame(); const now = performance.now(); times.push(now - last); last = now; }
       return times;`,
    );
    const scroll = await inPage<{ times: number[]; tiles: number }>(
      session,
      `const grid = document.querySelector('[data-testid="gallery-grid"]');
       const times = []; let last = performance.now(); let tiles = 0;
       // At least a screen per frame, to the end in at most 240 frames.
       const step = Math.max(grid.clientHeight, grid.scrollHeight / 240);
       while (grid.scrollTop + grid.clientHeight < grid.scrollHeight - 1) {
         grid.scrollTop += step;
         await frame();
         const now = performance.now(); times.push(now - last); last = now;
         tiles = Math.max(tiles, document.querySelectorAll('${TILE}').length);
       }
       return { times, tiles };`,
    );
    const scrollP95 = p95(scroll.times);
    console.log(
      `scroll to the end: p95 frame ${scrollP95.toFixed(1)} ms over ${scroll.times.length} frames ` +
        `(baseline idle p95 ${p95(idle).toFixed(1)} ms; target <= 16.7 ms); at most ${scroll.tiles} tiles mounted ` +
        `-> ${scrollP95 <= 16.7 ? "met" : "NOT met"}`,
    );

    const sort = await inPage<number>(
      session,
      `const select = document.querySelector('select[aria-label="Sort"]');
       const set = Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, "value").set;
       const t = performance.now();
       set.call(select, "captured");
       select.dispatchEvent(new Event("change", { bubbles: true }));
       await frame();
       return performance.now() - t;`,
    );
    const view = await inPage<{ away: number; back: number }>(
      session,
      `let t = performance.now();
       button("Selection").click();
       await until(() => !document.querySelector('${TILE}'));
       const away = performance.now() - t;
       t = performance.now();
       button("All photos").click();
       await until(() => document.querySelector('${TILE}'));
       return { away, back: performance.now() - t };`,
    );
    line("sort by capture time", sort, view.away, 50);
    line("view switch back to all 5,000", view.back, view.away, 50);

    const select = await inPage<{ all: number; one: number }>(
      session,
      `button("Gallery actions").click();
       await until(() => button("Select files…"));
       button("Select files…").click();
       await until(() => document.querySelector('[data-testid="bulk-select-bar"]'));
       let t = performance.now();
       document.querySelector('${TILE}').click();
       await until(() => /1 selected/.test(document.querySelector('[data-testid="bulk-select-bar"]').textContent));
       const one = performance.now() - t;
       button("Clear").click();
       await frame();
       t = performance.now();
       button("Select all").click();
       await until(() => /${FILES} selected/.test(document.querySelector('[data-testid="bulk-select-bar"]').textContent));
       return { all: performance.now() - t, one };`,
    );
    line("select all 5,000", select.all, select.one, 100);
    console.log(
      `web process memory after scrolling: ${Math.round(webProcessMb(app.home))} MB`,
    );
  } finally {
    await app.close();
    await service.close();
    rmSync(dataDir, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
