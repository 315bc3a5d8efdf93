// Invoice PDFs in the real window on the demo data: the first invoice (loading the PDF writer
// and the typeface) and the later ones, each timed inside the page from the request to the
// finished file, beside the processor time the web process's main thread spent on the whole
// e-mail (and how long it waited for a processor, which a busy machine adds to the page's
// figure); the size of a PDF without a logo; and the growth of the page's main bundle, built
// side by side with the same page whose invoice area exports nothing. Baselines from the same
// run: one request to the local service and, for each other booking, the same invoice made
// again; that page for the bundle. Run by bench/invoices.sh under Xvfb.
import { execFileSync } from "node:child_process";
import {
  mkdtempSync,
  readFileSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchApp, repoRoot } from "../tests/e2e/src/app.ts";
import { control, startStudioService } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { webProcessesOf } from "./app_processes.ts";
import { printLoad, verdict } from "./verdict.ts";

const LATER_RUNS = 8;
const FIRST_TARGET_MS = 1500;
const LATER_TARGET_MS = 250;
const SIZE_TARGET_KB = 100;
const BUNDLE_TARGET_KB = 5;
const BOOKING = "booking-active";
const OTHER_BOOKINGS = 4;

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[values.length >> 1];

async function openBooking(session: Session, booking = BOOKING) {
  for (let attempt = 0; attempt < 4; attempt++) {
    await (
      await session.waitFor('[data-testid="sidebar-collaboration"]', 20_000)
    ).click();
    const opened = await session
      .waitUntil<boolean>(
        `(() => { const card = document.querySelector('[data-booking-id="${booking}"]');
          if (!card) return false; card.click(); return true; })()`,
        10_000,
      )
      .catch(() => false);
    if (opened) break;
  }
  await session.waitFor(
    `[data-testid="booking-detail"][data-booking-id="${booking}"] [data-testid="invoice-card"]`,
    15_000,
  );
}

/** The web process of this home with the most processor time: the one showing the page. */
function pageProcess(home: string): number {
  let best = { pid: 0, runNs: -1 };
  for (const pid of webProcessesOf(home)) {
    try {
      const { runNs } = mainThreadTimes(pid);
      if (runNs > best.runNs) best = { pid, runNs };
    } catch {
      // ended since it was listed
    }
  }
  if (!best.pid) throw new Error("no web process found for the window");
  return best.pid;
}

/** Nanoseconds the process's main thread has run, and has waited for a processor. */
function mainThreadTimes(pid: number) {
  const [runNs, waitNs] = readFileSync(
    `/proc/${pid}/task/${pid}/schedstat`,
    "utf8",
  )
    .split(" ")
    .map(Number);
  return { runNs, waitNs };
}

interface Emailed {
  mail: { pdf_base64: string };
  /** The main thread's processor time from the menu click to the mail at the service. */
  processorMs: number;
  waitedMs: number;
}

/** E-mails the invoice from the share menu and waits until the service has it. */
async function emailInvoice(
  session: Session,
  pagePid: number,
  count: number,
  shareWithinMs = 20_000,
): Promise<Emailed> {
  await session.waitUntil(
    `(() => { const b = [...document.querySelectorAll('[data-testid="invoice-card"] button')]
        .find((x) => x.textContent.trim() === "Share" && !x.disabled);
      if (!b) return false; b.click(); return true; })()`,
    shareWithinMs,
  );
  const before = mainThreadTimes(pagePid);
  await session.waitUntil(
    `(() => { const item = [...document.querySelectorAll('[role="menuitem"]')]
        .find((x) => x.textContent.trim() === "Email invoice");
      if (!item) return false; item.click(); return true; })()`,
    10_000,
  );
  for (const deadline = Date.now() + 30_000; Date.now() < deadline;) {
    const mails = await control<unknown[]>("GET", "/data/sentEmails");
    if (mails.length >= count) {
      const after = mainThreadTimes(pagePid);
      return {
        mail: mails.at(-1) as { pdf_base64: string },
        processorMs: (after.runNs - before.runNs) / 1e6,
        waitedMs: (after.waitNs - before.waitNs) / 1e6,
      };
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error("the invoice was not e-mailed");
}

function invoiceDurations(session: Session): Promise<number[]> {
  return session.execute<number[]>(
    `return performance.getEntriesByName("nobra:invoice-pdf").map((m) => m.duration);`,
  );
}

const uptime = () => execFileSync("uptime", { encoding: "utf8" }).trim();
const loadAverage = () =>
  loadavg()
    .map((load) => load.toFixed(2))
    .join(", ");

/** One invoice: the page's own figure, then the web process's main thread over the e-mail. */
const invoiceFigure = (pageMs: number, emailed: Emailed) =>
  `${pageMs.toFixed(0)} ms (main thread ${emailed.processorMs.toFixed(0)} ms on a processor, ` +
  `${emailed.waitedMs.toFixed(0)} ms waiting for one, over the whole e-mail)`;

async function pdfTimings() {
  const loadBefore = loadAverage();
  const service = await startStudioService("demo");
  const app = await launchApp();
  try {
    await signInDirectly(app);
    await openBooking(app.session);
    const pagePid = pageProcess(app.home);
    const sameBooking: Emailed[] = [];
    for (let run = 1; run <= LATER_RUNS + 1; run++)
      sameBooking.push(await emailInvoice(app.session, pagePid, run));
    const sameBookingMs = await invoiceDurations(app.session);
    // Other bookings print other names and lines: the first invoice of each is a glyph set the
    // writer has not subset yet; the same invoice made again right after is its baseline.
    const others = await app.session.execute<string[]>(
      `return [...new Set([...document.querySelectorAll("[data-booking-id]")]
         .map((card) => card.dataset.bookingId))].filter((id) => id !== ${JSON.stringify(BOOKING)});`,
    );
    let sent = LATER_RUNS + 1;
    const perBooking: {
      booking: string;
      fresh: Emailed;
      again: Emailed;
      freshMs: number;
      againMs: number;
    }[] = [];
    for (const booking of others) {
      if (perBooking.length >= OTHER_BOOKINGS) break;
      await openBooking(app.session, booking);
      let fresh: Emailed;
      try {
        fresh = await emailInvoice(app.session, pagePid, sent + 1, 5_000);
      } catch {
        // A booking without an invoice to share (an inquiry, a studio event) is skipped.
        continue;
      }
      const again = await emailInvoice(app.session, pagePid, sent + 2);
      sent += 2;
      const [freshMs, againMs] = (await invoiceDurations(app.session)).slice(
        -2,
      );
      perBooking.push({ booking, fresh, again, freshMs, againMs });
    }
    const requests = await app.session.execute<number[]>(
      `return performance.getEntriesByType("resource")
         .filter((r) => r.name.includes("/share-invoice")).map((r) => r.duration);`,
    );
    const [first, ...later] = sameBookingMs;
    const request = median(requests);
    const laterMs = median(later);
    const lastMail = sameBooking[sameBooking.length - 1].mail;
    const kb = Buffer.from(lastMail.pdf_base64, "base64").length / 1024;
    console.log(`uptime: ${uptime()}`);
    console.log(
      `load before the invoices: ${loadBefore}; after: ${loadAverage()}`,
    );
    console.log(
      `baseline one share request to the local service: median ${request.toFixed(0)} ms`,
    );
    console.log(
      `first invoice (writer and fonts loaded): ${invoiceFigure(first, sameBooking[0])} ` +
        `vs target ${FIRST_TARGET_MS} ms: ${verdict(first <= FIRST_TARGET_MS)}`,
    );
    later.forEach((ms, index) =>
      console.log(
        `  later invoice ${index + 1} of ${BOOKING}: ${invoiceFigure(ms, sameBooking[index + 1])} ` +
          `vs target ${LATER_TARGET_MS} ms: ${verdict(ms <= LATER_TARGET_MS)}`,
      ),
    );
    console.log(
      `later invoices of ${BOOKING}: median ${laterMs.toFixed(0)} ms (${(laterMs / Math.max(1, request)).toFixed(1)}× a request) ` +
        `vs target ${LATER_TARGET_MS} ms: ${verdict(laterMs <= LATER_TARGET_MS)}`,
    );
    for (const { booking, fresh, again, freshMs, againMs } of perBooking) {
      console.log(
        `invoice of ${booking} (new glyph set): ${invoiceFigure(freshMs, fresh)}; ` +
          `baseline the same invoice again: ${invoiceFigure(againMs, again)}; ` +
          `${(freshMs / Math.max(1, againMs)).toFixed(2)}× the baseline; vs target ${LATER_TARGET_MS} ms: ${verdict(freshMs <= LATER_TARGET_MS)}`,
      );
    }
    const slowest = Math.max(...perBooking.map((row) => row.freshMs));
    console.log(
      `invoices of ${perBooking.length} other bookings (new glyph sets): slowest ${slowest.toFixed(0)} ms ` +
        `vs target ${LATER_TARGET_MS} ms: ` +
        verdict(
          perBooking.length === OTHER_BOOKINGS && slowest <= LATER_TARGET_MS,
        ),
    );
    console.log(
      `PDF without logo: ${kb.toFixed(1)} KB vs target ${SIZE_TARGET_KB} KB: ${verdict(kb <= SIZE_TARGET_KB)}`,
    );
  } finally {
    await app.close();
    await service.close();
  }
}

/** The gzipped size of the entry script a built page's index.html loads. */
function entryKb(dist: string): number {
  const html = readFileSync(join(dist, "index.html"), "utf8");
  const entry = html.match(/<script[^>]+src="\/?([^"]+\.js)"/)?.[1];
  if (!entry) throw new Error(`no entry script in ${dist}`);
  return gzipSync(readFileSync(join(dist, entry))).length / 1024;
}

function buildPage(webDir: string, outDir: string) {
  execFileSync("npx", ["vite", "build", "--logLevel", "error"], {
    cwd: webDir,
    env: { ...process.env, NOBRA_WEB_OUT_DIR: outDir },
    stdio: ["ignore", "ignore", "inherit"],
  });
}

/**
 * The invoice area's doors (its index and the detail's lazy sections) with every export standing
 * in as nothing: the page built with it is
 * the page without invoices, whatever else was merged since.
 */
function invoiceStub(index: string): string {
  const listed = [...index.matchAll(/export\s*\{([^}]*)\}/g)].flatMap((m) =>
    m[1]
      .split(",")
      .map((name) => name.trim())
      .filter(Boolean),
  );
  const names = [
    ...listed,
    ...[...index.matchAll(/export const (\w+)/g)].map((m) => m[1]),
  ];
  return names
    .map((name) =>
      name.startsWith("type ")
        ? `export type ${name.slice(5)} = any;`
        : `export const ${name} = () => null;`,
    )
    .join("\n");
}

function bundleGrowth() {
  const work = mkdtempSync(join(tmpdir(), "nobra-invoice-bundle-"));
  try {
    execFileSync("sh", ["-c", `git archive HEAD web | tar -x -C "${work}"`], {
      cwd: repoRoot,
    });
    symlinkSync(
      join(repoRoot, "web/node_modules"),
      join(work, "web/node_modules"),
    );
    for (const file of ["index.ts", "lazy.tsx"]) {
      const path = join(work, "web/src/bookings/invoice", file);
      writeFileSync(path, invoiceStub(readFileSync(path, "utf8")));
    }
    buildPage(join(work, "web"), join(work, "before"));
    buildPage(join(repoRoot, "web"), join(work, "now"));
    const before = entryKb(join(work, "before"));
    const now = entryKb(join(work, "now"));
    const growth = now - before;
    console.log(
      `main bundle: ${now.toFixed(1)} KB gzipped, baseline without invoices ${before.toFixed(1)} KB; ` +
        `growth ${growth.toFixed(1)} KB vs target ${BUNDLE_TARGET_KB} KB: ${verdict(growth <= BUNDLE_TARGET_KB)}`,
    );
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

async function main() {
  printLoad("at start");
  if (!process.argv.includes("--bundle-only")) await pdfTimings();
  bundleGrowth();
  printLoad("at end");
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
