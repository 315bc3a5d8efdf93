// The Money area's work on the page, in Node with a fake shell:
// 1. The dashboard from bookings on the device (the fallback) over 5,000 bookings.
// 2. A service dashboard of 10,000 payments' months and 1,000 client groups read and turned into
//    the screen's figures: what a first paint or a period switch from the cache costs.
// 3. A 10 MB report handed to the folder writer: decoding and sending it to the shell.
// Each figure is set beside a baseline measured in the same run: a plain pass over the same
// records (1, 2) and a plain Base64 decode of the same report (3).
// Run by bench/money.sh. Exits non-zero when a target is missed.
import { loadavg } from "node:os";
import { performance } from "node:perf_hooks";
import { installFakeShell } from "../web/src/lib/native/testing.ts";
import { saveFilesToFolder } from "../web/src/lib/saved_files.ts";
import { normalizeMoneyDashboard } from "../web/src/money/lib/dashboard.ts";
import { moneyFigures } from "../web/src/money/lib/figures.ts";
import { openBalancesSummary } from "../web/src/money/lib/open_balances.ts";
import { missed as counts, printLoad, verdict } from "./verdict.ts";

let failures = 0;

/** The median of five timed runs, in milliseconds. */
async function median(run: () => unknown | Promise<unknown>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < 5; i++) {
    const start = performance.now();
    await run();
    times.push(performance.now() - start);
  }
  return times.sort((a, b) => a - b)[2];
}

/** The median processor time of five runs, in milliseconds: time spent waiting for a processor
 * on a loaded machine does not count, unlike the wall-clock median. */
function processorMedian(run: () => unknown): number {
  const times: number[] = [];
  for (let i = 0; i < 5; i++) {
    const before = process.cpuUsage();
    run();
    const used = process.cpuUsage(before);
    times.push((used.user + used.system) / 1000);
  }
  return times.sort((a, b) => a - b)[2];
}

function report(label: string, ms: number, baseline: number, limit: number) {
  const ok = ms <= limit;
  if (counts(ok)) failures += 1;
  console.log(
    `${label.padEnd(46)} ${ms.toFixed(2).padStart(9)} ms  baseline ${baseline.toFixed(2).padStart(8)} ms  ` +
      `ratio ${(ms / Math.max(baseline, 0.001)).toFixed(1).padStart(6)}x  target ≤ ${limit} ms ${verdict(ok, ["ok", "MISSED"])}`,
  );
}

async function main() {
  printLoad("at start");
  const bookings = Array.from({ length: 5000 }, (_, i) => ({
    _id: `b${i}`,
    title: `Booking ${i}`,
    status: i % 7 === 0 ? "awaiting_payment" : "active",
    clientId: { _id: `c${i % 1000}`, name: `Client ${i % 1000}` },
    serviceIds: [{ _id: "s", name: "Wedding", basePrice: 2000 }],
    addOnIds: [{ _id: "a", name: "Album", price: 300 }],
    totalAmount: 2300,
    vatAmount: 0,
    amountPaid: (i % 5) * 400,
  }));
  const plainPass = () =>
    bookings.reduce((sum, b) => sum + b.totalAmount - b.amountPaid, 0);
  report(
    "fallback dashboard over 5,000 bookings",
    await median(() => openBalancesSummary(bookings)),
    await median(plainPass),
    30,
  );
  console.log(
    `${"  processor time of the same, median".padEnd(46)} ${processorMedian(
      () => openBalancesSummary(bookings),
    )
      .toFixed(2)
      .padStart(9)} ms  (load ${loadavg()[0].toFixed(1)})`,
  );

  const groups = Array.from({ length: 1000 }, (_, g) => ({
    client_id: `c${g}`,
    client_name: `Client ${g}`,
    total_due: "0",
    bookings: Array.from({ length: 10 }, (_, j) => ({
      _id: `b${g}-${j}`,
      amount_due: String(100 + j),
      is_overdue: j % 3 === 0,
      status: "active",
    })),
  }));
  const answer = {
    range_collected: 0,
    collected_by_month: Array.from({ length: 6 }, (_, m) => ({
      month_key: `2025-0${m + 1}`,
      amount: 10000 * 250,
    })),
    spent_in_period: "1200",
    allocation_buckets: [{ bucket_id: "t", balance: 300 }],
    client_receivables: groups,
  };
  const local = openBalancesSummary([]);
  const plainGroups = () =>
    groups.reduce(
      (sum, g) =>
        sum + g.bookings.reduce((s, b) => s + Number(b.amount_due), 0),
      0,
    );
  report(
    "dashboard of 1,000 client groups to figures",
    await median(() => moneyFigures(normalizeMoneyDashboard(answer), local)),
    await median(plainGroups),
    100,
  );

  const shell = installFakeShell();
  shell.handle("open_folder_dialog", () => "/tmp/reports");
  shell.handle("write_binary_file", () => null);
  const report10mb = Buffer.alloc(10 * 1024 * 1024, 7).toString("base64");
  report(
    "10 MB report decoded and handed to the shell",
    await median(() =>
      saveFilesToFolder([{ fileName: "report.pdf", base64: report10mb }]),
    ),
    await median(() => Buffer.from(report10mb, "base64")),
    2000,
  );
  shell.restore();
}

main().then(
  () => {
    printLoad("at end");
    process.exit(failures === 0 ? 0 : 1);
  },
  (error: unknown) => {
    console.error(error);
    process.exit(1);
  },
);
