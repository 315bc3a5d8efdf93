// Measures the command bridge in the real window: round-trips per second, large byte transfers
// (time and the shell's peak memory) and events delivered to the page per second.
// Run by bench/bridge.sh under Xvfb.
import { readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp } from "../tests/e2e/src/app.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";

const INVOKE = `
  const toBase64 = (bytes) => {
    if (typeof bytes.toBase64 === "function") return bytes.toBase64();
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  };
  const invoke = async (cmd, args = {}) => {
    const buffers = [];
    const plain = {};
    for (const [k, v] of Object.entries(args)) {
      if (v instanceof Uint8Array) { plain[k] = { $buffer: buffers.length }; buffers.push(toBase64(v)); } else plain[k] = v;
    }
    const payload = JSON.stringify({ cmd, args: plain });
    const reply = await window.webkit.messageHandlers.nobra.postMessage(buffers.length ? { payload, buffers } : payload);
    const envelope = JSON.parse(reply);
    if (envelope.ok) return envelope.value;
    throw envelope.error;
  };`;

// The shell's peak resident memory; NOBRA_PID is the process WebKitWebDriver launched.
function shellPeakMb(): number {
  const pid = process.env.NOBRA_PID ?? "";
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  const match = /VmHWM:\s+(\d+) kB/.exec(status);
  return match ? Number(match[1]) / 1024 : NaN;
}

async function timed<T>(
  session: Session,
  body: string,
  ...args: unknown[]
): Promise<T> {
  return session.evaluate<T>(`(async () => { ${INVOKE} ${body} })()`, ...args);
}

async function main() {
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
    const write = await timed<{ ms: number }>(
      session,
      `const bytes = new Uint8Array(300 * 1024 * 1024);
       for (let i = 0; i < bytes.length; i += 4096) bytes[i] = i & 255;
       const t = performance.now();
       await invoke("write_binary_file", { path: args[0], data: bytes });
       return { ms: performance.now() - t };`,
      big,
    );
    console.log(
      `write_binary_file 300 MB: ${Math.round(write.ms)} ms, ${statSync(big).size} bytes written, ` +
        `shell peak ${Math.round(shellPeakMb())} MB`,
    );
    rmSync(big);

    const source = join(app.home, "read-12mb.bin");
    writeFileSync(source, Buffer.alloc(12 * 1024 * 1024, 7));
    const read = await timed<
      { ms: number; length: number } | { rejected: unknown }
    >(
      session,
      `const t = performance.now();
       try {
         const value = await invoke("read_file_bytes", { path: args[0] });
         const length = value.$bytes ? atob(value.$bytes).length : value.length;
         return { ms: performance.now() - t, length };
       } catch (e) { return { rejected: e }; }`,
      source,
    );
    if ("rejected" in read)
      console.log(
        `read_file_bytes 12 MB: unavailable (${String(read.rejected)})`,
      );
    else
      console.log(
        `read_file_bytes 12 MB: ${Math.round(read.ms)} ms, ${read.length} bytes`,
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
    await app.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
