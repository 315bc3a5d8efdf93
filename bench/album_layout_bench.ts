// The album designer's layout brain and its edit history, in Node:
// - suggestions for the 12 photos of one spread, worked out afresh and answered from memory;
// - suggestions for every spread of a 300-photo album on 25 spreads, as a regeneration does;
// - one committed edit with its undo step on a 60-spread album, against a deep copy of that
//   album (what a snapshot would cost if it copied the document), and 200 pointer moves of a
//   crop pan, a frame drag and a divider drag, which must not serialise the document.
// Run by bench/album_layout.sh. Exits non-zero when a target is missed.
import { performance } from "node:perf_hooks";
import {
  setLayoutStyle,
  spreadPhotoIds,
  suggestForPhotos,
} from "../web/src/albums/layout/index.ts";
import { editorDocument } from "../web/src/albums/editor/fixtures.ts";
import { recordStep, emptyHistory } from "../web/src/albums/editor/history.ts";
import { settleDocument } from "../web/src/albums/editor/normalize.ts";
import {
  changeFrameCrop,
  mapFrame,
  setFramesBounds,
  updateFrameBounds,
} from "../web/src/albums/editor/operations.ts";
import { missed, p95, printLoad, verdict } from "./verdict.ts";

const RUNS = 40;

function timings(run: (i: number) => unknown, runs = RUNS): number[] {
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const started = performance.now();
    run(i);
    times.push(performance.now() - started);
  }
  return times;
}

const results: boolean[] = [];
function line(
  name: string,
  ms: number,
  baseline: number | null,
  target: number,
) {
  const ok = ms <= target;
  results.push(ok);
  const base =
    baseline === null
      ? "".padEnd(38)
      : `baseline ${baseline.toFixed(2).padStart(8)} ms  ratio ${(ms / Math.max(baseline, 0.001)).toFixed(1).padStart(6)}x  `;
  console.log(
    `${name.padEnd(50)} ${ms.toFixed(2).padStart(9)} ms  ${base}target ≤ ${target} ms ${verdict(ok, ["ok", "MISSED"])}`,
  );
}

function main() {
  printLoad("at start");
  const album = editorDocument(25, 6);
  const spreadIds = album.spreads
    .filter((spread) => !spread.isCover)
    .map(spreadPhotoIds);
  const twelve = spreadIds[0];
  if (twelve.length !== 12)
    throw new Error("the bench album should hold 12 photos a spread");

  // Afresh: a new photo list each run, so nothing is remembered.
  for (let i = 0; i < 3; i++)
    suggestForPhotos({ ...album, photos: [...album.photos] }, twelve);
  const cold = timings(() => {
    setLayoutStyle(null);
    suggestForPhotos({ ...album, photos: [...album.photos] }, twelve);
  });
  line("suggestions for 12 photos, afresh (p95)", p95(cold), null, 40);
  suggestForPhotos(album, twelve);
  const warm = timings(() => suggestForPhotos(album, twelve));
  line("suggestions for 12 photos, remembered (p95)", p95(warm), null, 5);

  const whole = timings(() => {
    setLayoutStyle(null);
    const fresh = { ...album, photos: [...album.photos] };
    for (const ids of spreadIds) suggestForPhotos(fresh, ids);
  }, 5);
  line(
    "suggestions for 300 photos on 25 spreads (worst)",
    Math.max(...whole),
    null,
    1000,
  );

  const big = settleDocument(editorDocument(60, 2));
  const spread = big.spreads[30];
  const frame = spread.frames[0];
  let history = emptyHistory();
  let doc = big;
  const commits = timings((i) => {
    const before = doc;
    const next = mapFrame(before, spread.id, frame.id, (entry) =>
      changeFrameCrop(entry, { panX: (i % 10) / 10 }),
    );
    doc = settleDocument(next);
    history = recordStep(history, before);
  }, 200);
  const copies = timings(() => structuredClone(big), 50);
  line(
    "commit with its undo step, 60 spreads (p95)",
    p95(commits),
    p95(copies),
    8,
  );

  // A drag: live changes only. Count serialisations of anything as large as the document.
  const original = JSON.stringify;
  let documentSerialisations = 0;
  JSON.stringify = ((value: unknown, ...rest: never[]) => {
    if (value && typeof value === "object" && "spreads" in value)
      documentSerialisations += 1;
    return original(value, ...rest);
  }) as typeof JSON.stringify;
  try {
    // A crop pan, a frame dragged, and a divider resizing two frames together.
    const [first, second] = spread.frames;
    for (let i = 0; i < 200; i++) {
      doc = mapFrame(doc, spread.id, frame.id, (entry) =>
        changeFrameCrop(entry, { panY: i / 200 }),
      );
      doc = updateFrameBounds(
        doc,
        spread.id,
        second.id,
        { ...second.bounds!, y: (i % 10) / 100 },
        { anchor: "move" },
      );
      doc = setFramesBounds(doc, spread.id, {
        [first.id]: { ...first.bounds!, w: first.bounds!.w - (i % 10) / 1000 },
      });
    }
  } finally {
    JSON.stringify = original;
  }
  const ok = documentSerialisations === 0;
  results.push(ok);
  console.log(
    `${"document serialised during 200 moves of 3 gestures".padEnd(50)} ${String(documentSerialisations).padStart(9)} times  target 0 ${ok ? "ok" : "MISSED"}`,
  );
  printLoad("at end");
  process.exit(results.some((entry) => missed(entry)) ? 1 : 0);
}

main();
