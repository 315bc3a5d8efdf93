// The People area's client list at scale, in Node: 5,000 service clients and 10,000 bookings.
// 1. Deriving clients from the bookings and merging them with the service's clients.
// 2. The first search keystroke, the texts prepared while the list shows, and
// 3. one search keystroke: typing a name letter by letter over the merged list, against the
//    same search done the plain way (joining each client's fields on every keystroke).
// Run by bench/people_lists.sh. Exits non-zero when a target is missed.
import { performance } from "node:perf_hooks";
import type { Booking, Client } from "../web/src/lib/api/index.ts";
import {
  clientsFromBookings,
  filterClients,
  mergeClientLists,
  prepareClientSearch,
  SEARCH_SLICE_MS,
} from "../web/src/people/lib/clients.ts";
import { missed as counts, printLoad, verdict } from "./verdict.ts";

printLoad("at start");

const CLIENTS = 5_000;
const BOOKINGS = 10_000;
const RUNS = 15;
let failures = 0;

function report(label: string, value: number, unit: string, limit: number) {
  const ok = value <= limit;
  if (counts(ok)) failures += 1;
  console.log(
    `${label.padEnd(46)} ${value.toFixed(3).padStart(10)} ${unit.padEnd(4)} target ≤ ${limit} ${verdict(ok, ["ok", "MISSED"])}`,
  );
}

const FIRST = [
  "Maria",
  "João",
  "Lena",
  "Tom",
  "Noor",
  "Rui",
  "Inês",
  "Carla",
  "Paulo",
  "Sara",
];
const LAST = [
  "Santos",
  "Pereira",
  "Vogel",
  "Baker",
  "Haddad",
  "Costa",
  "Duarte",
  "Nunes",
];

const clients: Client[] = Array.from({ length: CLIENTS }, (_, i) => ({
  _id: `client-${i}`,
  name: `${FIRST[i % FIRST.length]} ${LAST[(i * 7) % LAST.length]} ${i}`,
  email: `person${i}@studio.test`,
  phone: `+351 91${String(i).padStart(7, "0")}`,
  instagramHandle: i % 3 === 0 ? `handle.${i}` : null,
  totalRevenue: i % 4 === 0 ? 0 : i * 3,
  outstanding: 0,
}));

const bookings: Booking[] = Array.from({ length: BOOKINGS }, (_, i) => {
  const client = clients[(i * 13) % CLIENTS];
  return {
    _id: `booking-${i}`,
    clientId:
      i % 2 === 0
        ? { _id: client._id, name: client.name, email: client.email }
        : client._id,
    client_name: client.name,
    status: i % 17 === 0 ? "cancelled" : "active",
    totalAmount: 500 + (i % 9) * 100,
    amountPaid: (i % 5) * 100,
  };
});

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function time(run: () => void): number {
  const samples: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    run();
    samples.push(performance.now() - start);
  }
  return median(samples);
}

// 1. Deriving and merging, as the People screen does it, against the plain way measured in the
//    same run: both lists sorted with the locale's collator, the derived one first on its own.
const collator = new Intl.Collator(undefined, { sensitivity: "base" });
const byCollator = (list: Client[]) =>
  [...list].sort((a, b) => collator.compare(a.name ?? "", b.name ?? ""));
const plainMerge = () => {
  const derived = byCollator(clientsFromBookings(bookings));
  const twins = new Map(derived.map((c) => [c._id, c]));
  const out = clients.map((c) => {
    const twin = twins.get(c._id);
    twins.delete(c._id);
    return twin ? { ...twin, ...c } : c;
  });
  return byCollator([...out, ...twins.values()]);
};
let merged: Client[] = [];
const plainMergeMs = time(() => void plainMerge());
const mergeMs = time(() => {
  merged = mergeClientLists(clients, clientsFromBookings(bookings));
});
report("derive + merge (5,000 clients, 10,000 bookings)", mergeMs, "ms", 100);
console.log(
  `${"baseline (collator sorts, derived sorted too)".padEnd(46)} ${plainMergeMs.toFixed(3).padStart(10)} ms   ratio ${(plainMergeMs / Math.max(mergeMs, 1e-6)).toFixed(1)}x`,
);

// 2. The first keystroke after the list loads. The screen builds the search texts in slices
//    while the list is shown; the baseline is the same keystroke on a list nobody prepared.
const firstKeystroke = (list: Client[]) => {
  const start = performance.now();
  filterClients(list, "m");
  return performance.now() - start;
};
const copies = () => merged.map((client) => ({ ...client }));
const coldFirst = firstKeystroke(copies());
const prepared = copies();
const slices: number[] = [];
// The screen gives each slice its own task; here the slices run back to back, each timed.
const queue: (() => void)[] = [];
prepareClientSearch(prepared, (next) => queue.push(next));
for (let next = queue.shift(); next; next = queue.shift()) {
  const start = performance.now();
  next();
  slices.push(performance.now() - start);
}
report(
  "first keystroke after the list loaded",
  firstKeystroke(prepared),
  "ms",
  30,
);
console.log(
  `${"baseline (texts built on the first keystroke)".padEnd(46)} ${coldFirst.toFixed(3).padStart(10)} ms`,
);
console.log(
  `${`longest of ${slices.length} slices preparing them`.padEnd(46)} ${Math.max(
    ...slices,
  )
    .toFixed(3)
    .padStart(
      10,
    )} ms   each slice stops after ${SEARCH_SLICE_MS} ms of work (printed, no target)`,
);

// 3. Keystrokes: "maria santos" typed one letter at a time.
const typed = "maria santos";
const prefixes = Array.from({ length: typed.length }, (_, i) =>
  typed.slice(0, i + 1),
);
const keystrokes = (filter: (list: Client[], query: string) => Client[]) => {
  const samples: number[] = [];
  for (let run = 0; run < 3; run++) {
    for (const query of prefixes) {
      const start = performance.now();
      filter(merged, query);
      samples.push(performance.now() - start);
    }
  }
  return { median: median(samples), worst: Math.max(...samples) };
};
const plain = (list: Client[], query: string) => {
  const term = query.trim().toLowerCase();
  return list.filter((c) =>
    [c.name, c.email, c.phone, c.instagramHandle]
      .map((part) => part ?? "")
      .join(" ")
      .toLowerCase()
      .includes(term),
  );
};
const baseline = keystrokes(plain);
const ours = keystrokes(filterClients);
report("search keystroke, median", ours.median, "ms", 30);
report("search keystroke, worst", ours.worst, "ms", 30);
console.log(
  `${"baseline (fields joined per keystroke), median".padEnd(46)} ${baseline.median.toFixed(3).padStart(10)} ms   ratio ${(baseline.median / Math.max(ours.median, 1e-6)).toFixed(1)}x`,
);
printLoad("at end");
process.exit(failures === 0 ? 0 : 1);
