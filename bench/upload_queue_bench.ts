// The page's upload engine under load, in Node with a fake shell:
// 1. One million progress events across 2,000 files in flight: the cost of one event, UI
//    notifications per second and store writes per second.
// 2. A simulated run of 600 files whose preparation is slow and uneven: how much upload-slot
//    time stays idle while files are still being prepared, and how soon the first upload starts
//    compared with the end of preparation.
// Run by bench/upload_queue.sh. Exits non-zero when a target is missed.
import { performance } from "node:perf_hooks";
import { installFakeShell } from "../web/src/lib/native/testing.ts";
import {
  UploadManager,
  type services as allServices,
} from "../web/src/upload/lib/upload_manager.ts";
import { UploadQueue } from "../web/src/upload/lib/upload_queue.ts";
import type { UploadQueueItem } from "../web/src/upload/lib/upload_types.ts";
import { missed as counts, printLoad, verdict } from "./verdict.ts";

/** The most timestamps that fall in any one-second window. */
function busiestSecond(times: number[]): number {
  let most = 0;
  let from = 0;
  for (let to = 0; to < times.length; to++) {
    while (times[to] - times[from] >= 1000) from += 1;
    most = Math.max(most, to - from + 1);
  }
  return most;
}

const sleep = (ms: number) =>
  new Promise<void>((resolve) => setTimeout(resolve, ms));
let failures = 0;

function report(
  label: string,
  value: number,
  unit: string,
  limit: number,
  better: "below" | "above",
) {
  const ok = better === "below" ? value <= limit : value >= limit;
  if (counts(ok)) failures += 1;
  const bound = `${better === "below" ? "≤" : "≥"} ${limit}`;
  console.log(
    `${label.padEnd(44)} ${value.toFixed(3).padStart(10)} ${unit.padEnd(10)} target ${bound} ${verdict(ok, ["ok", "MISSED"])}`,
  );
}

function item(i: number): UploadQueueItem {
  return {
    id: `file-${i}`,
    name: `IMG_${i}.jpg`,
    path: `/shots/IMG_${i}.jpg`,
    size: 25_000_000,
    presignedUrl: "http://127.0.0.1/storage/x",
    contentType: "image/jpeg",
    status: "uploading",
    bytesSent: 0,
    attempts: 0,
    uploadType: "edited",
    uploadMethod: "single",
  };
}

async function progressFlood() {
  const FILES = 2000;
  const EVENTS = 1_000_000;
  const CHUNK = 4000;
  let handler:
    | ((p: {
        file_id: string;
        bytes_sent: number;
        total_bytes: number;
      }) => void)
    | null = null;
  let notifications: number[] = [];
  let writes: number[] = [];
  const queue = new UploadQueue({
    onUploadProgress: async (h) => {
      handler = h;
      return () => undefined;
    },
    loadQueue: async () => null,
    saveQueue: async () => {
      writes.push(Date.now());
      await sleep(5);
    },
  });
  await queue.init();
  queue.setCallbacks(() => notifications.push(Date.now()), null);
  queue.addFiles(Array.from({ length: FILES }, (_, i) => item(i)));
  await sleep(1100);
  notifications = [];
  writes = [];
  const ids = Array.from({ length: FILES }, (_, i) => `file-${i}`);
  let handling = 0;
  const started = performance.now();
  for (let sent = 0; sent < EVENTS; sent += CHUNK) {
    const t0 = performance.now();
    for (let i = sent; i < sent + CHUNK; i++) {
      handler!({
        file_id: ids[i % FILES],
        bytes_sent: i,
        total_bytes: 25_000_000,
      });
    }
    handling += performance.now() - t0;
    // Spread the events over a few seconds, as a real upload's would be.
    await sleep(10);
  }
  const seconds = (performance.now() - started) / 1000;
  await sleep(1100);
  queue.destroy();
  console.log(
    `progress: ${EVENTS} events across ${FILES} files over ${seconds.toFixed(2)} s`,
  );
  report(
    "time per progress event",
    (handling * 1000) / EVENTS,
    "µs",
    2,
    "below",
  );
  report(
    "UI notifications in the busiest second",
    busiestSecond(notifications),
    "",
    10,
    "below",
  );
  report(
    "store writes in the busiest second",
    busiestSecond(writes),
    "",
    1,
    "below",
  );
}

async function slowPreparation() {
  const FILES = 600;
  const SLOTS = 6;
  const UPLOAD_MS = 40;
  const shell = installFakeShell();
  let preparedAll = 0;
  let prepared = 0;
  let inFlight = 0;
  /** (time, uploads in flight from then on) */
  const timeline: [number, number][] = [];
  let seed = 7;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;

  shell.handle("read_image_metadata_cmd", async () => {
    // Uneven preparation: mostly quick, now and then a slow file.
    await sleep(random() < 0.05 ? 150 : 5 + random() * 20);
    prepared += 1;
    if (prepared === FILES) preparedAll = performance.now();
    return {
      width: 6000,
      height: 4000,
      orientation: "landscape",
      captured_at: null,
      camera_id: null,
    };
  });
  shell.handle("upload_file", async (args) => {
    if (!String(args.fileId).startsWith("rendition-")) {
      timeline.push([performance.now(), ++inFlight]);
      await sleep(UPLOAD_MS);
      timeline.push([performance.now(), --inFlight]);
    }
    return { file_id: args.fileId, success: true, error: null };
  });
  const writes: number[] = [];
  const storeSet = "store.set";
  shell.handle(storeSet, (args) => {
    if (args.key === "upload_queue") writes.push(Date.now());
    return null;
  });
  shell.handle("make_renditions_to_temp", () => []);
  shell.handle("cleanup_temp_files", () => null);

  let counter = 0;
  const services = {
    presignUploads: async (batch: {
      files: { name: string; mime_type: string }[];
      upload_id?: string;
    }) => {
      await sleep(20);
      return {
        upload_id: "up-1",
        files: batch.files.map((f) => ({
          name: f.name,
          presigned_url: `http://127.0.0.1/storage/${++counter}`,
          storage_key: `ev1/${f.name}`,
          expires_at: new Date(Date.now() + 3600_000).toISOString(),
          mime_type: f.mime_type,
        })),
      };
    },
    checkUploadedFiles: async () => ({ uploaded: [] }),
    getSelection: async () => ({
      files: [],
      edited_files: [],
      extra_files: [],
    }),
    completeUpload: async () => undefined,
    presignRenditions: async () => ({ files: [] }),
    completeRenditions: async () => undefined,
  };
  const manager = new UploadManager({
    services: services as unknown as typeof allServices,
  });
  await manager.mount();
  const started = performance.now();
  await manager.startUpload({
    filePaths: Array.from({ length: FILES }, (_, i) => ({
      name: `IMG_${i}.jpg`,
      path: `/shots/IMG_${i}.jpg`,
      size: 5_000_000,
    })),
    eventId: "ev1",
    uploadType: "edited",
  });
  while (!manager.getState().isComplete) await sleep(20);
  const firstUpload = timeline[0][0];
  // Slot time left idle between the first upload and the end of preparation.
  let idle = 0;
  for (let i = 0; i + 1 < timeline.length; i++) {
    const from = Math.max(timeline[i][0], firstUpload);
    const to = Math.min(timeline[i + 1][0], preparedAll);
    if (to > from) idle += ((SLOTS - timeline[i][1]) * (to - from)) / SLOTS;
  }
  const total = timeline.at(-1)![0] - started;
  console.log(
    `slow preparation: ${FILES} files, ${SLOTS} slots, uploads ${UPLOAD_MS} ms; prepared in ${(preparedAll - started).toFixed(0)} ms, run ${total.toFixed(0)} ms`,
  );
  report(
    "first upload / end of preparation",
    (firstUpload - started) / (preparedAll - started),
    "ratio",
    0.2,
    "below",
  );
  report(
    "queue store writes in the busiest second",
    busiestSecond(writes),
    "",
    1,
    "below",
  );
  report(
    "idle slot time while preparing",
    (idle / (preparedAll - firstUpload)) * 100,
    "%",
    5,
    "below",
  );
  manager.unmount();
  shell.restore();
}

console.log = (
  (original) =>
  (...args: unknown[]) => {
    const first = String(args[0] ?? "");
    if (!first.startsWith("[")) original(...args);
  }
)(console.log);
console.warn = () => undefined;

async function main() {
  printLoad("at start");
  await progressFlood();
  await slowPreparation();
  printLoad("at end");
  process.exit(failures === 0 ? 0 : 1);
}

void main();
