// The upload progress panel with 2,000 files: progress events arrive in batches every 16 ms,
// the page's real upload queue takes them and tells the screen at its own pace, and the real
// panel is rendered by React into a DOM (jsdom). Script time is read per 16 ms batch as the
// process's processor time (and the event loop's busy time), so event handling, the queue's
// notifications and the panel's renders all count. The same run with 30 files is the baseline.
// Beside the times, counts that do not depend on the machine's load: the rows the panel put in
// the page and the attributes (styles, classes) it rewrote per drawing.
// Run by bench/upload_panel.sh.
import { createRequire } from "node:module";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { repoRoot } from "../tests/e2e/src/app.ts";
import { missed as counts, printLoad, verdict } from "./verdict.ts";

const webRequire = createRequire(join(repoRoot, "web/package.json"));
const { JSDOM } = webRequire("jsdom") as typeof import("jsdom");
const dom = new JSDOM("<!doctype html><html><body></body></html>", {
  pretendToBeVisual: true,
});
Object.assign(globalThis, {
  window: dom.window,
  document: dom.window.document,
  navigator: dom.window.navigator,
  HTMLElement: dom.window.HTMLElement,
  Node: dom.window.Node,
  getComputedStyle: dom.window.getComputedStyle.bind(dom.window),
  requestAnimationFrame: dom.window.requestAnimationFrame.bind(dom.window),
  cancelAnimationFrame: dom.window.cancelAnimationFrame.bind(dom.window),
});

const BATCH_MS = 16;
const BATCHES = Number(process.env.BATCHES ?? 400);
const ACTIVE = 6;
const EVENTS_PER_BATCH = 60;
const FILE_BYTES = 25_000_000;
const TARGET_MS = 8;

const sleep = (ms: number) =>
  new Promise<void>((resolve) => setTimeout(resolve, ms));
const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const p95 = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))];
};

async function run(fileCount: number) {
  const React = webRequire("react") as typeof import("react");
  const { createRoot } = webRequire(
    "react-dom/client",
  ) as typeof import("react-dom/client");
  const { flushSync } = webRequire("react-dom") as typeof import("react-dom");
  const { UploadQueue } = await import("../web/src/upload/lib/upload_queue.ts");
  const { UploadProgressPanel } =
    await import("../web/src/upload/progress/upload_progress_panel.tsx");
  type Item = import("../web/src/upload/lib/upload_types.ts").UploadQueueItem;

  let handler:
    | ((p: {
        file_id: string;
        bytes_sent: number;
        total_bytes: number;
      }) => void)
    | null = null;
  const queue = new UploadQueue({
    onUploadProgress: async (h) => {
      handler = h;
      return () => undefined;
    },
    loadQueue: async () => null,
    saveQueue: async () => undefined,
  });
  await queue.init();

  const container = document.createElement("div");
  document.body.appendChild(container);
  const root = createRoot(container);
  let renders = 0;
  let rowsAdded = 0;
  let rowsBuilt = 0;
  const rowsSeen = new WeakSet<Node>();
  let attributesWritten = 0;
  const changes = new dom.window.MutationObserver((records) => {
    for (const record of records) {
      if (record.type === "attributes") attributesWritten += 1;
      for (const node of record.addedNodes)
        if ((node as Element).matches?.('[data-testid="upload-row"]')) {
          rowsAdded += 1;
          // A row moved within the list is put in the page again but not built again.
          if (!rowsSeen.has(node)) rowsBuilt += 1;
          rowsSeen.add(node);
        }
    }
  });
  changes.observe(container, {
    subtree: true,
    childList: true,
    attributes: true,
  });
  const show = (files: Item[]) => {
    renders += 1;
    flushSync(() =>
      root.render(
        React.createElement(UploadProgressPanel, {
          files,
          stats: queue.getStats(),
          eventDisplayName: "Wedding",
          bookingDisplayName: "Ana & Rui",
          uploadType: "edited",
          isComplete: false,
          isRetrying: false,
          onRetryAll: () => undefined,
          onRetryFile: () => undefined,
          onClear: () => undefined,
          onDone: () => undefined,
          onCancel: () => undefined,
          onMinimize: () => undefined,
        }),
      ),
    );
  };
  queue.setCallbacks(show, null);
  const items: Item[] = Array.from({ length: fileCount }, (_, i) => ({
    id: `file-${i}`,
    name: `IMG_${String(i + 1).padStart(5, "0")}.jpg`,
    path: `/shots/IMG_${i + 1}.jpg`,
    size: FILE_BYTES,
    presignedUrl: "http://127.0.0.1/storage/x",
    contentType: "image/jpeg",
    status: i < ACTIVE ? "uploading" : "queued",
    bytesSent: 0,
    attempts: 0,
    uploadType: "edited",
    uploadMethod: "single",
  }));
  const mountStart = performance.now();
  queue.addFiles(items);
  show(queue.getFiles());
  const mountMs = performance.now() - mountStart;
  await sleep(500);

  // The six files in flight move on; one finishes now and then and the next queued one starts.
  let next = ACTIVE;
  const active = items.slice(0, ACTIVE).map((item) => item.id);
  const sent = new Map<string, number>();
  const perBatch: number[] = [];
  const cpuPerBatch: number[] = [];
  renders = 0;
  changes.takeRecords();
  // The first drawing put the list in the page whole: its rows count as built already.
  for (const row of container.querySelectorAll('[data-testid="upload-row"]'))
    rowsSeen.add(row);
  rowsAdded = 0;
  rowsBuilt = 0;
  attributesWritten = 0;
  for (let batch = 0; batch < BATCHES; batch += 1) {
    const before = performance.eventLoopUtilization();
    const cpuBefore = process.cpuUsage();
    const started = performance.now();
    for (let e = 0; e < EVENTS_PER_BATCH; e += 1) {
      const id = active[e % active.length];
      const bytes = Math.min(FILE_BYTES, (sent.get(id) ?? 0) + 250_000);
      sent.set(id, bytes);
      handler!({ file_id: id, bytes_sent: bytes, total_bytes: FILE_BYTES });
      if (bytes === FILE_BYTES && next < fileCount) {
        const done = queue.getItem(id)!;
        done.status = "completed";
        const starting = queue.getItem(`file-${next}`)!;
        starting.status = "uploading";
        active[active.indexOf(id)] = starting.id;
        next += 1;
        queue.notify();
      }
    }
    // The rest of the 16 ms: whatever the queue and the screen do with the batch runs here.
    await sleep(Math.max(0, BATCH_MS - (performance.now() - started)));
    perBatch.push(performance.eventLoopUtilization(before).active);
    const cpu = process.cpuUsage(cpuBefore);
    cpuPerBatch.push((cpu.user + cpu.system) / 1000);
  }
  queue.destroy();
  await sleep(0);
  changes.disconnect();
  root.unmount();
  container.remove();
  return {
    median: median(perBatch),
    p95: p95(perBatch),
    worst: Math.max(...perBatch),
    renders,
    rowsAdded,
    rowsBuilt,
    attributesWritten,
    mountMs,
    cpuMedian: median(cpuPerBatch),
    cpuP95: p95(cpuPerBatch),
  };
}

let missed = 0;
function line(name: string, value: number, baseline: number) {
  const met = value <= TARGET_MS;
  if (counts(met)) missed += 1;
  console.log(
    `${name}: ${value.toFixed(2)} ms (baseline 30 files ${baseline.toFixed(2)} ms; target <= ${TARGET_MS} ms) -> ${verdict(met, ["met", "NOT met"])}`,
  );
}

async function main() {
  printLoad("at start");
  const small = await run(30);
  console.log(`30 files: panel first drawn in ${small.mountMs.toFixed(1)} ms`);
  const large = await run(2000);
  console.log(
    `2,000 files: panel first drawn in ${large.mountMs.toFixed(1)} ms (printed, no target)`,
  );
  console.log(
    `upload panel, ${BATCHES} batches of ${EVENTS_PER_BATCH} progress events every ${BATCH_MS} ms; ` +
      `the panel drew ${large.renders} times (30 files: ${small.renders})`,
  );
  const perDraw = (run: typeof large) =>
    `${(run.rowsAdded / Math.max(1, run.renders)).toFixed(1)} rows put in the page ` +
    `(${(run.rowsBuilt / Math.max(1, run.renders)).toFixed(1)} of them built) and ` +
    `${(run.attributesWritten / Math.max(1, run.renders)).toFixed(1)} attributes rewritten per drawing`;
  console.log(
    `2,000 files: ${perDraw(large)} (30 files: ${perDraw(small)}; printed, no target)`,
  );
  // Processor time is the verdict: on a shared machine the busy wall time also counts the
  // moments the process waited for a processor. Both are printed.
  line(
    "processor time per 16 ms batch with 2,000 files, median",
    large.cpuMedian,
    small.cpuMedian,
  );
  line(
    "processor time per 16 ms batch with 2,000 files, p95",
    large.cpuP95,
    small.cpuP95,
  );
  console.log(
    `busy wall time per 16 ms batch with 2,000 files: median ${large.median.toFixed(2)} ms, p95 ${large.p95.toFixed(2)} ms, ` +
      `worst ${large.worst.toFixed(2)} ms (30 files: ${small.median.toFixed(2)}, ${small.p95.toFixed(2)}, ${small.worst.toFixed(2)} ms; printed, no target)`,
  );
  printLoad("at end");
  process.exit(missed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
