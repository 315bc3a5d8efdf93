// Measures the command bridge in the real window: round-trips per second, large byte transfers
// (time and the shell's peak memory) and events delivered to the page per second.
// Run by bench/bridge.sh under Xvfb.
import {
  closeSync,
  fsyncSync,
  openSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
  writeSync,
} from "node:fs";
import { join } from "node:path";
import { launchApp } from "../tests/e2e/src/app.ts";
import { INVOKE } from "../tests/e2e/src/page.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { printLoad, verdict } from "./verdict.ts";

// The shell's resident memory; NOBRA_PID is the process WebKitWebDriver launched.
function shellMemoryMb(field: "VmHWM" | "VmRSS"): number {
  const pid = process.env.NOBRA_PID ?? "";
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  const match = new RegExp(`${field}:\\s+(\\d+) kB`).exec(status);
  return match ? Number(match[1]) / 1024 : NaN;
}

// Starts a new peak: the kernel resets VmHWM to the current size.
function resetShellPeak() {
  writeFileSync(`/proc/${process.env.NOBRA_PID}/clear_refs`, "5");
}

// The limits of this machine: a warm write + fsync of `size` bytes, and a warm read.
function diskWriteMs(path: string, size: number): number {
  const chunk = Buffer.alloc(16 * 1024 * 1024, 1);
  const t = performance.now();
  const fd = openSync(path, "w");
  for (let done = 0; done < size; done += chunk.length) {
    writeSync(fd, chunk, 0, Math.min(chunk.length, size - done));
  }
  fsyncSync(fd);
  closeSync(fd);
  const ms = performance.now() - t;
  rmSync(path);
  return ms;
}

async function timed<T>(
  session: Session,
  body: string,
  ...args: unknown[]
): Promise<T> {
  return session.evaluate<T>(`(async () => { ${INVOKE} ${body} })()`, ...args);
}

async function main() {
  printLoad("at start");
  const app = await launchApp();
  const { session } = app;
  try {
    await session.setScriptTimeout(600_000);
    process.env.NOBRA_PID = String(app.appPid());

    const trips = await timed<{ n: number; ms: number }>(
      session,
      `const n = 2000; const t = performance.now();
       for (let i = 0; i < n; i++) await invoke("app.version");
       return { n, ms: performance.now() - t };`,
    );
    console.log(
      `round-trips: ${Math.round((trips.n / trips.ms) * 1000)} per second`,
    );

    const big = join(app.home, "write-300mb.bin");
    const size = 300 * 1024 * 1024;
    diskWriteMs(big, size); // warms the file system
    const diskMs = diskWriteMs(big, size);
    resetShellPeak();
    const idleMb = shellMemoryMb("VmRSS");
    const write = await timed<{ ms: number }>(
      session,
      `const bytes = new Uint8Array(args[1]);
       for (let i = 0; i < bytes.length; i += 4096) bytes[i] = i & 255;
       const t = performance.now();
       await invoke("write_binary_file", { path: args[0], data: bytes });
       return { ms: performance.now() - t };`,
      big,
      size,
    );
    const aboveIdle = shellMemoryMb("VmHWM") - idleMb;
    const writeOk = statSync(big).size === size;
    console.log(
      `write_binary_file 300 MB: ${Math.round(write.ms)} ms (${writeOk ? "all bytes written" : "WRONG SIZE"}); ` +
        `warm write + fsync here: ${Math.round(diskMs)} ms; ratio ${(write.ms / diskMs).toFixed(1)} (target <= 10); ` +
        `shell peak ${Math.round(aboveIdle)} MB above idle (target <= 300) ` +
        `-> ${verdict(write.ms <= 10 * diskMs && aboveIdle <= 300 && writeOk, ["met", "NOT met"])}`,
    );
    rmSync(big);

    const source = join(app.home, "read-12mb.bin");
    writeFileSync(source, Buffer.alloc(12 * 1024 * 1024, 7));
    const t0 = performance.now();
    readFileSync(source);
    const diskReadMs = performance.now() - t0;
    const read = await timed<
      { ms: number; length: number } | { rejected: unknown }
    >(
      session,
      `const t = performance.now();
       try {
         const value = await invoke("read_file_bytes", { path: args[0] });
         return { ms: performance.now() - t, length: value.length };
       } catch (e) { return { rejected: e }; }`,
      source,
    );
    if ("rejected" in read)
      console.log(
        `read_file_bytes 12 MB: unavailable (${String(read.rejected)})`,
      );
    else
      console.log(
        `read_file_bytes 12 MB: ${Math.round(read.ms)} ms end to end, ${read.length} bytes ` +
          `(warm read here: ${diskReadMs.toFixed(1)} ms; target <= 600 ms) -> ${verdict(read.ms <= 600, ["met", "NOT met"])}`,
      );

    const small = join(app.home, "trip-64kb.bin");
    const trip = await timed<{ ms: number }>(
      session,
      `const bytes = new Uint8Array(64 * 1024).map((_, i) => i & 255);
       const n = 50; const t = performance.now();
       for (let i = 0; i < n; i++) {
         await invoke("write_binary_file", { path: args[0], data: bytes });
         await invoke("read_file_bytes", { path: args[0] });
       }
       return { ms: (performance.now() - t) / n };`,
      small,
    );
    console.log(
      `64 KB round trip (write, then read back): ${trip.ms.toFixed(1)} ms`,
    );

    const events = await timed<{ n: number; ms: number }>(
      session,
      `const n = 20000; let seen = 0; let done;
       const finished = new Promise((r) => (done = r));
       const previous = window.__nobraEvent;
       window.__nobraEvent = (m) => { if (m.event === "bench-tick" && ++seen === n) done(); };
       const t = performance.now();
       const sends = [];
       for (let i = 0; i < n; i++) sends.push(invoke("event.emit", { event: "bench-tick", payload: i }));
       await Promise.all(sends);
       await finished;
       window.__nobraEvent = previous;
       return { n, ms: performance.now() - t };`,
    );
    console.log(
      `events delivered: ${Math.round((events.n / events.ms) * 1000)} per second`,
    );
  } finally {
    printLoad("at end");
    await app.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
