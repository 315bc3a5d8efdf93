// The command palette in the real window over its full command list (the own studio): from the
// Ctrl+K key press, as the page receives it, until the search field has the focus, and from each
// key typed into the search until the first frame painted after the list answered it. Keys are real X key presses. The
// baseline, from the same run, is the window's own frame period. The verdicts take the median
// open and every key (each must be painted in the frame after it). Run by bench/frame_palette.sh.
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launchApp } from "../tests/e2e/src/app.ts";
import { pressKeys } from "../tests/e2e/src/desktop.ts";
import { startStudioService } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import { printLoad, verdict } from "./verdict.ts";

const run = promisify(execFile);
const OPENS = 10;
const QUERY = "navigate";
const FOCUS_TARGET_MS = 50;
const PALETTE = '[data-testid="command-palette"]';

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[values.length >> 1];
const max = (values: number[]) => Math.max(...values);
const fmt = (ms: number) => `${ms.toFixed(1)} ms`;

/** Page-side probes: the frame counter, the open key, the focus, and each typed key's paint. */
const PROBES = `
  const b = (window.__paletteBench = { frames: 0, stamps: [], opens: [], keys: [] });
  const tick = (t) => { b.frames++; b.stamps.push(t); requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  // The key as the page first sees it (the event's own time stamp uses another clock here).
  window.addEventListener("keydown", (e) => {
    const at = performance.now();
    if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "k") b.opens.push({ at });
    else if (e.key.length === 1) b.keys.push({ at, frame: b.frames });
  }, true);
  document.addEventListener("focusin", (e) => {
    const open = b.opens.at(-1);
    if (open && open.focused === undefined && e.target.getAttribute?.("aria-label") === "Search commands")
      open.focused = performance.now();
  });
  // Bubbles to the window after the page handled the key and rendered the list.
  window.addEventListener("input", () => {
    const key = b.keys.at(-1);
    if (!key || key.painted !== undefined) return;
    requestAnimationFrame(() => { key.painted = performance.now(); key.paintFrame = b.frames; });
  });`;

interface Probe {
  stamps: number[];
  opens: { at: number; focused?: number }[];
  keys: { at: number; frame: number; painted?: number; paintFrame?: number }[];
}

async function main() {
  printLoad("at start");
  const service = await startStudioService("demo");
  const app = await launchApp();
  try {
    await signInDirectly(app);
    await app.session.waitFor('[data-testid="sidebar"]', 20_000);
    await app.session.execute(PROBES);
    let commands = 0;
    for (let open = 0; open < OPENS; open++) {
      await pressKeys("Nobra", "ctrl+k");
      await app.session.waitUntil(
        `document.activeElement?.getAttribute("aria-label") === "Search commands"`,
      );
      commands = await app.session.execute<number>(
        `return document.querySelectorAll('${PALETTE} [role=option]').length`,
      );
      await run("xdotool", ["type", "--delay", "60", QUERY]);
      await app.session.waitUntil(
        `window.__paletteBench.keys.length === ${(open + 1) * QUERY.length} &&
         window.__paletteBench.keys.every((k) => k.painted !== undefined)`,
      );
      await run("xdotool", ["key", "Escape"]);
      await app.session.waitUntil(`!document.querySelector('${PALETTE}')`);
    }
    const probe = await app.session.execute<Probe>(
      "return window.__paletteBench",
    );
    const focus = probe.opens
      .filter((o) => o.focused !== undefined)
      .map((o) => o.focused! - o.at);
    const keys = probe.keys.filter((k) => k.painted !== undefined);
    const keyMs = keys.map((k) => k.painted! - k.at);
    const nextFrame = keys.filter((k) => k.paintFrame === k.frame + 1).length;
    const periods = probe.stamps.slice(1).map((t, i) => t - probe.stamps[i]);
    const frame = median(periods);

    console.log(
      `palette of ${commands} commands, ${focus.length} opens, ${keys.length} keys typed`,
    );
    console.log(
      `Ctrl+K to search focused: median ${fmt(median(focus))}, max ${fmt(max(focus))}; ` +
        `baseline one frame ${fmt(frame)}; target ${FOCUS_TARGET_MS} ms: ` +
        verdict(median(focus) <= FOCUS_TARGET_MS, ["met", "MISSED"]),
    );
    console.log(
      `key to painted list: median ${fmt(median(keyMs))}, max ${fmt(max(keyMs))}; ` +
        `painted in the frame after the key: ${nextFrame} of ${keys.length}; ` +
        `baseline one frame ${fmt(frame)}: ` +
        verdict(nextFrame === keys.length, ["met", "MISSED"]),
    );
  } finally {
    printLoad("at end");
    await app.close();
    await service.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
