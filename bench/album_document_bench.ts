// The album document's round trip with the service's format, in Node: a stored album of 300
// photos on 60 spreads read into the designer's document, and the document written back, as
// every open and every autosave does. The baseline, measured in the same run, is a plain deep
// copy of the same stored album (JSON out and in).
// Run by bench/album_document.sh. Exits non-zero when the target is missed.
import { performance } from "node:perf_hooks";
import {
  albumDocumentFromGeneration,
  albumDocumentToServer,
} from "../web/src/albums/model/index.ts";
import { longStoredAlbum } from "../web/src/albums/model/fixtures.ts";
import { missed, printLoad, verdict } from "./verdict.ts";

const TARGET_MS = 30;
const RUNS = 15;

/** The median processor time of `RUNS` runs, in milliseconds. */
function processorMedian(run: () => unknown): number {
  const times: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    const before = process.cpuUsage();
    run();
    const used = process.cpuUsage(before);
    times.push((used.user + used.system) / 1000);
  }
  return times.sort((a, b) => a - b)[RUNS >> 1];
}

function main() {
  printLoad("at start");
  const stored = longStoredAlbum(60);
  const input = {
    sessionId: "bench",
    bookingId: "booking",
    albumId: "album",
    clientName: "Bench",
    response: stored,
    pickerPhotos: [],
    selectedPhotoIds: stored.photos.map((photo) => photo.id),
    preferSpreads: true,
  };
  const roundTrip = () =>
    albumDocumentToServer(albumDocumentFromGeneration(input));
  // Warm the code paths before timing them.
  for (let i = 0; i < 5; i++) roundTrip();
  const started = performance.now();
  const saved = roundTrip();
  const once = performance.now() - started;
  if (saved.album.spreads!.length !== 60 || saved.photos.length !== 300) {
    throw new Error("the round trip lost spreads or photos");
  }
  const ms = processorMedian(roundTrip);
  const baseline = processorMedian(() => JSON.parse(JSON.stringify(stored)));
  const ok = ms <= TARGET_MS;
  console.log(
    `${"document ⇄ service, 300 photos on 60 spreads".padEnd(46)} ${ms.toFixed(2).padStart(9)} ms  ` +
      `baseline ${baseline.toFixed(2).padStart(8)} ms  ratio ${(ms / Math.max(baseline, 0.001)).toFixed(1).padStart(6)}x  ` +
      `target ≤ ${TARGET_MS} ms ${verdict(ok, ["ok", "MISSED"])}  (one cold-ish run ${once.toFixed(2)} ms)`,
  );
  printLoad("at end");
  process.exit(missed(ok) ? 1 : 0);
}

main();
