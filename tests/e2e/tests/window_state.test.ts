// Windows as the window-state file left them: position and size, maximized, a place that is no
// longer on any screen, and windows other than the main one. The file is written before the
// application starts, as an earlier run would have left it.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFile, type ChildProcess } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { waitForWindow } from "../src/desktop.ts";
import { invoke, switchToWindow } from "../src/page.ts";

const run = promisify(execFile);

// The screen of the end-to-end runs (xvfb-run -s '-screen 0 1440x900x24').
const SCREEN = { width: 1440, height: 900 };

interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

function homeWithStates(states: Record<string, object>): string {
  const home = makeHome();
  const folder = join(home, "config/com.nobra.desktop");
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, ".window-state.json"), JSON.stringify(states));
  return home;
}

const normal = (rect: Rect, more: object = {}) => ({
  ...rect,
  maximized: false,
  visible: true,
  decorated: true,
  fullscreen: false,
  ...more,
});

const rectOf = (app: RunningApp) =>
  app.session.command<Rect>("GET", "/window/rect");

/** Waits until the current window has this rectangle; the last one seen otherwise. */
async function waitForRect(app: RunningApp, wanted: Rect): Promise<Rect> {
  const deadline = Date.now() + 10_000;
  let rect = await rectOf(app);
  while (Date.now() < deadline) {
    if (
      (Object.keys(wanted) as (keyof Rect)[]).every(
        (k) => rect[k] === wanted[k],
      )
    )
      break;
    await new Promise((r) => setTimeout(r, 100));
    rect = await rectOf(app);
  }
  return rect;
}

const EDITOR = {
  url: "index.html#/album-editor",
  title: "Album Editor",
  width: 900,
  height: 640,
};

describe("restored window state", () => {
  const homes: string[] = [];
  let running: RunningApp | undefined;
  const start = async (states: Record<string, object>) => {
    const home = homeWithStates(states);
    homes.push(home);
    running = await launchApp({ home });
    return running;
  };
  const stop = async () => {
    await running?.close();
    running = undefined;
  };
  after(async () => {
    await stop();
    for (const home of homes) rmSync(home, { recursive: true, force: true });
  });

  it("puts the main window where it was, at its size, and always shows it", async () => {
    const saved = { x: 120, y: 80, width: 900, height: 650 };
    const app = await start({ main: normal(saved, { visible: false }) });
    assert.deepEqual(await waitForRect(app, saved), saved);
    assert.equal(
      await app.session.execute("return document.visibilityState"),
      "visible",
    );
    await stop();
  });

  it("keeps a window off no screen: a place beyond every monitor is not taken", async () => {
    const app = await start({
      main: normal({ x: 5000, y: 4000, width: 900, height: 650 }),
    });
    await app.session.waitUntil("document.readyState === 'complete'");
    const rect = await waitForRect(app, {
      x: 5000,
      y: 4000,
      width: 900,
      height: 650,
    });
    assert.equal(rect.width, 900);
    assert.ok(
      rect.x < SCREEN.width &&
        rect.y < SCREEN.height &&
        rect.x + rect.width > 0 &&
        rect.y + rect.height > 0,
      JSON.stringify(rect),
    );
    await stop();
  });

  it("restores a window other than the main one, shown or hidden as it was", async () => {
    const saved = { x: 300, y: 200, width: 700, height: 500 };
    const app = await start({
      "album-editor": normal(saved),
      stranger: normal(
        { x: 10, y: 10, width: 400, height: 300 },
        {
          visible: false,
        },
      ),
    });
    await invoke(app.session, "window.create", {
      label: "album-editor",
      options: EDITOR,
    });
    await switchToWindow(app.session, "album-editor");
    assert.deepEqual(await waitForRect(app, saved), saved);

    await switchToWindow(app.session, "main");
    await invoke(app.session, "window.create", {
      label: "stranger",
      options: { url: "index.html", width: 400, height: 300 },
    });
    await switchToWindow(app.session, "stranger");
    await app.session.waitUntil("document.readyState === 'complete'");
    assert.equal(
      await app.session.execute("return document.visibilityState"),
      "hidden",
    );
    await switchToWindow(app.session, "main");
    await stop();
  });
});

// Maximizing is the window manager's to do: these runs start one on the test's display.
describe("a maximized window under a window manager", () => {
  let manager: ChildProcess;
  let app: RunningApp | undefined;
  let home: string;
  before(async () => {
    manager = spawn("openbox", ["--sm-disable"], { stdio: "ignore" });
    // Ready once it owns the screen's window-manager selection.
    const deadline = Date.now() + 10_000;
    while (Date.now() < deadline) {
      const { stdout } = await run("xprop", [
        "-root",
        "_NET_SUPPORTING_WM_CHECK",
      ]).catch(() => ({ stdout: "" }));
      if (/window id/.test(stdout)) break;
      await new Promise((r) => setTimeout(r, 100));
    }
  });
  after(async () => {
    await app?.close();
    manager?.kill();
    if (home) rmSync(home, { recursive: true, force: true });
  });

  it("comes back maximized, the album editor too", async () => {
    home = homeWithStates({
      "album-editor": normal(
        { x: 300, y: 200, width: 700, height: 500 },
        { maximized: true },
      ),
    });
    app = await launchApp({ home });
    await invoke(app.session, "window.create", {
      label: "album-editor",
      options: EDITOR,
    });
    const window = await waitForWindow(EDITOR.title);
    const deadline = Date.now() + 10_000;
    let state = "";
    while (Date.now() < deadline) {
      state = (await run("xprop", ["-id", window, "_NET_WM_STATE"])).stdout;
      if (/MAXIMIZED_HORZ/.test(state) && /MAXIMIZED_VERT/.test(state)) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.match(state, /_NET_WM_STATE_MAXIMIZED_VERT/);
    assert.match(state, /_NET_WM_STATE_MAXIMIZED_HORZ/);
  });
});
