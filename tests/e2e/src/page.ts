// Calls into the page's bridge from WebDriver scripts, the way web/src/lib/native does.
import type { Session } from "./webdriver.ts";

/** Script text defining `invoke(cmd, args)` in the page: resolves the value, rejects the message. */
export const INVOKE = `
  const invoke = async (cmd, args = {}) => {
    const reply = await window.webkit.messageHandlers.nobra.postMessage(JSON.stringify({ cmd, args }));
    const envelope = typeof reply === "string" ? JSON.parse(reply) : reply;
    if (!envelope.ok) throw envelope.error;
    const value = envelope.value;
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
      await session.command("POST", "/window", { handle });
      const current = await session.execute<string | undefined>(
        "return window.__nobraWindowLabel",
      );
      if (current === label) return handle;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no window labelled ${label}`);
}
