// Calls into the page's bridge from WebDriver scripts, the way web/src/lib/native does.
import type { Session } from "./webdriver.ts";

/**
 * Script text defining `invoke(cmd, args)` in the page: resolves the value, rejects the message.
 * Byte answers by ticket ({$stream}) are fetched from the page scheme in 2 MB ranges, four at a
 * time, as a Uint8Array; small ones
 * ({$bytes}) become arrays of numbers. A Uint8Array argument over 1 MB is sent ahead by upload
 * ticket in 16 MB slices, three at a time.
 */
export const INVOKE = `
  const toBase64 = (bytes) => {
    if (typeof bytes.toBase64 === "function") return bytes.toBase64();
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  };
  const BYTES_ROUTE = "nobra-app://localhost/__bytes/";
  const sendAhead = async (bytes) => {
    const ticket = await invoke("bytes.upload", { size: bytes.length });
    const offsets = [];
    for (let o = 0; o < bytes.length; o += 16 * 1024 * 1024) offsets.push(o);
    const worker = async () => {
      for (let o = offsets.shift(); o !== undefined; o = offsets.shift()) {
        const r = await fetch(BYTES_ROUTE + ticket + "?offset=" + o, {
          method: "PUT",
          body: bytes.subarray(o, o + 16 * 1024 * 1024),
        });
        if (!r.ok) throw "slice refused: " + r.status;
      }
    };
    await Promise.all([worker(), worker(), worker()]);
    return { $upload: ticket };
  };
  const invoke = async (cmd, args = {}) => {
    const plain = {};
    for (const [k, v] of Object.entries(args)) {
      if (v instanceof Uint8Array) plain[k] = v.length > 1024 * 1024 ? await sendAhead(v) : { $bytes: toBase64(v) };
      else plain[k] = v;
    }
    const reply = await window.webkit.messageHandlers.nobra.postMessage(JSON.stringify({ cmd, args: plain }));
    const envelope = typeof reply === "string" ? JSON.parse(reply) : reply;
    // The message alone: tests read the code from the raw envelope (see the bridge tests).
    if (!envelope.ok) throw typeof envelope.error === "string" ? envelope.error : envelope.error.message;
    const value = envelope.value;
    if (value && typeof value === "object" && typeof value.$stream === "string") {
      const out = new Uint8Array(value.size);
      const starts = [];
      for (let o = 0; o < value.size; o += 2 * 1024 * 1024) starts.push(o);
      const worker = async () => {
        for (let o = starts.shift(); o !== undefined; o = starts.shift()) {
          const end = Math.min(value.size, o + 2 * 1024 * 1024);
          const r = await fetch(BYTES_ROUTE + value.$stream, { headers: { Range: "bytes=" + o + "-" + (end - 1) } });
          if (!r.ok) throw "stream refused: " + r.status;
          out.set(new Uint8Array(await r.arrayBuffer()), o);
        }
      };
      await Promise.all([worker(), worker(), worker(), worker()]);
      return out;
    }
    if (value && typeof value === "object" && typeof value.$bytes === "string") {
      return Array.from(atob(value.$bytes), (c) => c.charCodeAt(0));
    }
    return value;
  };`;

/** Invokes a command in the current window; a rejection comes back as { rejected }. */
export async function invoke<T = unknown>(
  session: Session,
  cmd: string,
  args: Record<string, unknown> = {},
): Promise<T | { rejected: unknown; type: string }> {
  return session.evaluate(
    `(async () => { ${INVOKE}
       try { return await invoke(args[0], args[1]); }
       catch (e) { return { rejected: e, type: typeof e }; } })()`,
    cmd,
    args,
  );
}

/** Switches WebDriver to the window whose page carries this label. */
export async function switchToWindow(
  session: Session,
  label: string,
  timeoutMs = 10_000,
) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const handles = await session.command<string[]>("GET", "/window/handles");
    for (const handle of handles) {
      // A window that has just closed can still be listed for a moment: skip it.
      const current = await session
        .command("POST", "/window", { handle })
        .then(() =>
          session.execute<string | undefined>(
            "return window.__nobraWindowLabel",
          ),
        )
        .catch(() => undefined);
      if (current === label) return handle;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no window labelled ${label}`);
}
