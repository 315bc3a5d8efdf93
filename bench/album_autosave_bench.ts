// One autosave of the album editor with 40 albums in the local history, in the real window:
// the store work a save does before its upload (the session read and written, the history
// entry and the history index read and written, each write saved to the store file). The
// album is a 60-spread document, and every history entry holds one like it. The baseline,
// measured in the same run, is writing the same store file once from Node. Wall time is judged
// on a quiet machine only; the processor time the application's threads spend per save is
// judged met on any machine, as waiting for a core does not count in it (a busy machine only
// makes it larger, so a pass there holds; a miss is judged on a quiet machine only).
// Run by bench/album_autosave.sh under Xvfb. Exits non-zero when the target is missed.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { launchApp } from "../tests/e2e/src/app.ts";
import { INVOKE } from "../tests/e2e/src/page.ts";
import { albumDocumentFromGeneration } from "../web/src/albums/model/index.ts";
import { longStoredAlbum } from "../web/src/albums/model/fixtures.ts";
import { costPerFrame, describeCost, threadTimes } from "./frame_cost.ts";
import { median, missed, printLoad, verdict } from "./verdict.ts";

const TARGET_MS = 500;
const ENTRIES = 40;
const RUNS = 7;
const STORE = "nobra-data.json";
const USER = "user-bench";

async function main() {
  printLoad("at start");
  const stored = longStoredAlbum(60);
  const document = albumDocumentFromGeneration({
    sessionId: "bench-session",
    bookingId: "booking",
    albumId: "album",
    clientName: "Bench",
    response: stored,
    pickerPhotos: [],
    selectedPhotoIds: stored.photos.map((photo) => photo.id),
    preferSpreads: true,
  });
  const entry = (i: number) => ({
    id: `entry-${i}`,
    bookingId: "booking",
    albumId: `album-${i}`,
    clientName: "Bench",
    bookingTitle: "Bench",
    albumTitle: "Bench",
    savedAt: Date.now(),
    photoCount: stored.photos.length,
    spreadCount: 60,
    albumSizeLabel: "12×12″",
    status: "ready",
    setup: {},
    selectedPhotoIds: document.selectedPhotoIds,
    pickerPhotos: [],
    generateResponse: stored,
    document,
  });
  const entries = Array.from({ length: ENTRIES }, (_, i) => entry(i));
  const app = await launchApp();
  let failed = false;
  try {
    await app.session.setScriptTimeout(300_000);
    await app.session.evaluate(
      `(async () => { ${INVOKE}
        const [file, user, entries, document] = args;
        for (const e of entries) await invoke("store.set", { file, key: "album_history__" + user + "__" + e.id, value: e });
        await invoke("store.set", { file, key: "album_history_index__" + user, value: entries.map(({ generateResponse, document, pickerPhotos, selectedPhotoIds, setup, ...line }) => line) });
        await invoke("store.set", { file, key: "album_editor_session_bench-session", value: { sessionId: "bench-session", document } });
        await invoke("store.save", { file });
      })()`,
      STORE,
      USER,
      entries,
      document,
    );
    const before = threadTimes(app.home);
    const result = await app.session.evaluate<{
      times: number[];
      bytes: number;
    }>(
      `(async () => { ${INVOKE}
        const [file, user, document, runs] = args;
        const setSaved = async (key, value) => { await invoke("store.set", { file, key, value }); await invoke("store.save", { file }); };
        const times = [];
        for (let run = 0; run < runs; run++) {
          const edited = { ...document, title: "Edit " + run };
          const t = performance.now();
          const session = await invoke("store.read_saved", { file, key: "album_editor_session_bench-session" });
          await setSaved("album_editor_session_bench-session", { ...session, document: edited });
          const key = "album_history__" + user + "__entry-0";
          const old = await invoke("store.get", { file, key });
          await setSaved(key, { ...old, document: edited, savedAt: Date.now() });
          const index = await invoke("store.get", { file, key: "album_history_index__" + user });
          await setSaved("album_history_index__" + user, index);
          times.push(performance.now() - t);
        }
        return { times };
      })()`,
      STORE,
      USER,
      document,
      RUNS,
    );
    const cost = costPerFrame(before, threadTimes(app.home), RUNS);
    const { bytes } = await app.session.evaluate<{ bytes: number }>(
      `(async () => { ${INVOKE}
        return { bytes: JSON.stringify(await invoke("store.entries", { file: args[0] })).length };
      })()`,
      STORE,
    );
    const copy = join(app.home, "store-copy.json");
    const payload = "x".repeat(bytes);
    const writes: number[] = [];
    const nodeCpu = process.cpuUsage();
    for (let i = 0; i < RUNS; i++) {
      const t = performance.now();
      writeFileSync(copy, payload);
      writes.push(performance.now() - t);
    }
    const { user, system } = process.cpuUsage(nodeCpu);
    const baselineCpu = (user + system) / 1000 / RUNS;
    const ms = median(result.times);
    const ok = ms <= TARGET_MS;
    const cpuOk = cost.total <= TARGET_MS;
    // A busy machine only adds processor time: a pass is a pass at any load.
    failed = missed(ok) || missed(cpuOk);
    console.log(
      `autosave with ${ENTRIES} history entries   ${ms.toFixed(1)} ms  baseline ${median(writes).toFixed(1)} ms ` +
        `(one write of the ${(bytes / 1e6).toFixed(1)} MB store file from Node)  target ≤ ${TARGET_MS} ms ${verdict(ok)}`,
    );
    console.log(
      `autosave with ${ENTRIES} history entries, processor time per save ${describeCost(cost)}  ` +
        `baseline ${baselineCpu.toFixed(1)} ms (the Node write's)  target ≤ ${TARGET_MS} ms ` +
        `${cpuOk ? "met (judged at any load)" : verdict(false)}`,
    );
  } finally {
    await app.close();
    printLoad("at end");
  }
  if (failed) process.exit(1);
}

void main();
