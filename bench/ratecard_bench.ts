// The rate card under load, in a Node document: a search typed over a catalog of 500 items (the
// figure is the 95th percentile per keystroke; the baseline from the same run is a bare name
// match over the same items), and the import dialog listing 20 dropped slides with their previews
// (the baseline is the dialog's first, empty render), and the memory that reading 20 chosen
// slides holds at its peak (the baseline is the slides' own bytes).
// Run by bench/ratecard.sh. Exits non-zero when a target is missed.
import { webRequire } from "./page_dom";
import { performance } from "node:perf_hooks";
import { ToastProvider } from "../web/src/ui/components/toast/toast_provider";
import { RateCardImportDialog } from "../web/src/ratecard/components/rate_card_import_dialog";
import { filterCatalog } from "../web/src/ratecard/lib/catalog";
import { readRateCardPaths } from "../web/src/ratecard/hooks/read_rate_card_files";
import { installFakeShell } from "../web/src/lib/native/testing";
import {
  mkdtempSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { RateCardRule } from "../web/src/ratecard/lib/pricing_rules";
import type { AddOn, Service } from "../web/src/lib";
import { missed, p95, printLoad, verdict } from "./verdict.ts";

const { createElement } = webRequire("react") as typeof import("react");
const { fireEvent, render, waitFor } = webRequire(
  "@testing-library/react",
) as typeof import("@testing-library/react");

const SEARCH_LIMIT_MS = 30;
const PREVIEWS_LIMIT_MS = 1_000;
const QUERY = "studio loft half day";
const READ_LIMIT_RATIO = 2;
const SLIDE_BYTES = 2 * 1024 * 1024;

function catalog() {
  const services: Service[] = [];
  for (let i = 0; i < 200; i++) {
    services.push({
      _id: `p${i}`,
      name: `Package ${i} portrait session`,
      basePrice: 100 + i,
      description: `Session ${i} with edited photos and a gallery`,
    });
  }
  for (let i = 0; i < 200; i++) {
    services.push({
      _id: `t${i}`,
      name: `Studio ${i % 40} loft · ${i % 2 ? "Half day" : "2 hours"}`,
      basePrice: 80 + i,
      kind: "rental",
      resourceKind: "set",
    });
  }
  const addOns: AddOn[] = Array.from({ length: 80 }, (_, i) => ({
    _id: `a${i}`,
    name: `Extra ${i} album`,
    price: 20 + i,
  }));
  const rules: RateCardRule[] = Array.from({ length: 20 }, (_, i) => ({
    type: "extra_person",
    text: `Extra guest ${i}`,
    appliesTo: [`Studio ${i} loft`],
  }));
  return { services, addOns, rules };
}

function timed(run: () => unknown): number {
  const start = performance.now();
  run();
  return performance.now() - start;
}

function searchFigures() {
  const { services, addOns, rules } = catalog();
  const figure: number[] = [];
  const baseline: number[] = [];
  for (let round = 0; round < 10; round++) {
    for (let n = 1; n <= QUERY.length; n++) {
      const query = QUERY.slice(0, n);
      figure.push(timed(() => filterCatalog(services, addOns, rules, query)));
      baseline.push(
        timed(() =>
          services.filter((s) => s.name.toLowerCase().includes(query)),
        ),
      );
    }
  }
  return { figure: p95(figure), baseline: p95(baseline) };
}

async function previewFigures() {
  const start = performance.now();
  const view = render(
    createElement(
      ToastProvider,
      null,
      createElement(RateCardImportDialog, {
        open: true,
        hasExistingItems: true,
        onClose: () => undefined,
        onSaved: () => undefined,
      }),
    ),
  );
  const zone = await waitFor(() => {
    const found = view.container.ownerDocument.querySelector(
      '[data-testid="rate-card-drop-zone"]',
    );
    if (!found) throw new Error("no drop zone yet");
    return found;
  });
  const emptyMs = performance.now() - start;
  const files = Array.from(
    { length: 20 },
    (_, i) =>
      new File([new Uint8Array(256 * 1024)], `slide-${i + 1}.png`, {
        type: "image/png",
      }),
  );
  const dropped = performance.now();
  fireEvent.drop(zone, { dataTransfer: { files } });
  await waitFor(
    () => {
      const doc = view.container.ownerDocument;
      const listed = doc.querySelectorAll(
        '[aria-label="Chosen files"] li',
      ).length;
      const previews = doc.querySelectorAll(
        '[data-testid="rate-card-drop-zone"] img',
      ).length;
      if (listed !== 20 || previews !== 4) throw new Error("not shown yet");
    },
    { timeout: 5_000 },
  );
  const shownMs = performance.now() - dropped;
  view.unmount();
  return { figure: shownMs, baseline: emptyMs };
}

/**
 * Reads 20 slides as the import does (sizes first, then each file's bytes through the local-file
 * address) while sampling the memory held in buffers; answers the peak growth and the bytes read.
 */
async function readingFigures() {
  const folder = mkdtempSync(join(tmpdir(), "ratecard-bench-"));
  const paths = Array.from({ length: 20 }, (_, i) => {
    const path = join(folder, `slide-${i + 1}.png`);
    writeFileSync(path, new Uint8Array(SLIDE_BYTES).fill(i));
    return path;
  });
  const shell = installFakeShell();
  shell.handle("get_file_sizes", (args) =>
    (args.paths as string[]).map((path) => statSync(path).size),
  );
  const realFetch = globalThis.fetch;
  globalThis.fetch = (async (input: RequestInfo | URL) => {
    const url = String(input);
    const path = decodeURIComponent(url.replace("asset://localhost/", ""));
    return new Response(readFileSync(path));
  }) as typeof fetch;
  const held = () => {
    const usage = process.memoryUsage();
    return usage.arrayBuffers;
  };
  const before = held();
  let peak = before;
  const sampler = setInterval(() => (peak = Math.max(peak, held())), 1);
  try {
    const choice = await readRateCardPaths(paths);
    peak = Math.max(peak, held());
    if ("error" in choice) throw new Error(choice.error);
    return {
      figure: peak - before,
      baseline: 20 * SLIDE_BYTES,
      files: choice.files.length,
    };
  } finally {
    clearInterval(sampler);
    globalThis.fetch = realFetch;
    shell.restore();
    rmSync(folder, { recursive: true, force: true });
  }
}

async function main() {
  printLoad("at start");
  const search = searchFigures();
  const searchOk = search.figure <= SEARCH_LIMIT_MS;
  console.log(
    `${"search over 500 items, p95 per keystroke".padEnd(46)} ${search.figure.toFixed(2).padStart(8)} ms ` +
      `baseline ${search.baseline.toFixed(2)} ms (names only)  target ≤ ${SEARCH_LIMIT_MS} ms ${verdict(searchOk)}`,
  );
  const previews = await previewFigures();
  const previewsOk = previews.figure <= PREVIEWS_LIMIT_MS;
  console.log(
    `${"20 dropped slides listed with previews".padEnd(46)} ${previews.figure.toFixed(1).padStart(8)} ms ` +
      `baseline ${previews.baseline.toFixed(1)} ms (empty dialog)  target ≤ ${PREVIEWS_LIMIT_MS} ms ${verdict(previewsOk)}`,
  );
  const reading = await readingFigures();
  const mb = (bytes: number) => (bytes / (1024 * 1024)).toFixed(1);
  const readingOk =
    reading.files === 20 &&
    reading.figure <= READ_LIMIT_RATIO * reading.baseline;
  console.log(
    `${"reading 20 slides, peak memory held".padEnd(46)} ${mb(reading.figure).padStart(8)} MB ` +
      `baseline ${mb(reading.baseline)} MB (their bytes)  target ≤ ${READ_LIMIT_RATIO}× ${verdict(readingOk)}`,
  );
  printLoad("at end");
  process.exit(
    missed(searchOk) || missed(previewsOk) || missed(readingOk) ? 1 : 0,
  );
}

void main();
