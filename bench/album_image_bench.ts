// A cached 20 MB album photo made ready to decode in the real window: its bytes read from the
// cache file through the shell's byte ticket and wrapped as an image blob, as the designer's
// image loader does for a photo shown from the local cache. The baseline, measured in the same
// run, is a warm read of the same file in Node. Beside it, the processor time per read and the
// threads it went to: the copies between the engine's processes, not the file read, take it.
// Run by bench/album_image.sh under Xvfb. Exits non-zero when the target is missed.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { performance } from "node:perf_hooks";
import { launchApp } from "../tests/e2e/src/app.ts";
import { INVOKE } from "../tests/e2e/src/page.ts";
import { costPerFrame, describeCost, threadTimes } from "./frame_cost.ts";
import { median, missed, printLoad, verdict } from "./verdict.ts";

const TARGET_MS = 150;
const SIZE = 20 * 1024 * 1024;
const RUNS = 7;

async function main() {
  printLoad("at start");
  const app = await launchApp();
  let failed = false;
  try {
    await app.session.setScriptTimeout(120_000);
    const folder = join(app.home, "cache", "com.nobra.desktop", "album_images");
    mkdirSync(folder, { recursive: true });
    const photo = join(folder, "0123456789abcdef.jpg");
    writeFileSync(photo, Buffer.alloc(SIZE, 0x5a));
    const reads: number[] = [];
    for (let i = 0; i < RUNS; i++) {
      const t = performance.now();
      readFileSync(photo);
      reads.push(performance.now() - t);
    }
    const before = threadTimes(app.home);
    const times = await app.session.evaluate<number[]>(
      `(async () => { ${INVOKE}
        const times = [];
        for (let i = 0; i < args[1]; i++) {
          const t = performance.now();
          const bytes = await invoke("read_file_bytes", { path: args[0] });
          const blob = new Blob([bytes], { type: "image/jpeg" });
          if (blob.size !== args[2]) throw new Error("short read: " + blob.size);
          times.push(performance.now() - t);
        }
        return times;
      })()`,
      photo,
      RUNS,
      SIZE,
    );
    const cost = costPerFrame(before, threadTimes(app.home), RUNS);
    const ms = median(times);
    const baseline = median(reads);
    const ok = ms <= TARGET_MS;
    failed = missed(ok);
    console.log(
      `cached album photo 20 MB ready to decode   ${ms.toFixed(1)} ms  baseline ${baseline.toFixed(1)} ms ` +
        `(warm read in Node)  target ≤ ${TARGET_MS} ms ${verdict(ok)}`,
    );
    console.log(`  processor time per read ${describeCost(cost)}`);
  } finally {
    await app.close();
    printLoad("at end");
  }
  if (failed) process.exit(1);
}

void main();
